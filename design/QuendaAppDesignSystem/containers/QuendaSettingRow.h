#pragma once

#include <QWidget>

#include <optional>

class QuendaDecoration;
class QuendaHairline;
class QuendaText;
class QVBoxLayout;

// One row of a section card: label (and optional value text below it) on the left, the
// control on the right, at least 46 points high, a hairline above unless it is the first row.
// A selected row shows a `selectionFill` highlight reaching 8 points beyond its sides.
// Clicking anywhere in the row emits tapped() when the row is tappable.
class QuendaSettingRow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool first READ isFirst WRITE setFirst)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(bool tappable READ isTappable WRITE setTappable)

public:
    // Takes ownership of `control` (may be null).
    QuendaSettingRow(const QString &label, const std::optional<QString> &value, QWidget *control,
                     QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &label);
    void setValue(const std::optional<QString> &value);
    bool isFirst() const { return m_first; }
    void setFirst(bool first);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // Whether a click calls the select action; rows without one are plain.
    bool isTappable() const { return m_tappable; }
    void setTappable(bool tappable);

    // The row below the hairline: the hit area.
    QWidget *body() const { return m_body; }
    QWidget *control() const { return m_control; }

signals:
    void tapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QuendaHairline *m_hairline;
    QWidget *m_body;
    QuendaText *m_label;
    QuendaText *m_value;
    QWidget *m_control;
    QuendaDecoration *m_highlight;
    bool m_first = false;
    bool m_selected = false;
    bool m_tappable = false;
};
