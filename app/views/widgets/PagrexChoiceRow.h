#pragma once

#include <QAbstractButton>

class PhosphorIcon;
class QuendaText;

// A full-width selectable row: a check mark (kept in place while invisible), a title and a
// wrapping detail text. The whole row is the hit area and shows the hover fill under the
// pointer; clicking it emits clicked(). A selected row carries the selected accessibility trait.
class PagrexChoiceRow : public QAbstractButton
{
    Q_OBJECT

public:
    PagrexChoiceRow(const QString &title, const QString &detail, bool isSelected, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    QString detail() const;
    void setDetail(const QString &detail);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void refreshAccessibility();

    PhosphorIcon *m_check;
    QuendaText *m_title;
    QuendaText *m_detail;
    bool m_selected = false;
};
