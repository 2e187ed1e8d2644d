#pragma once

#include "PagrexRowButton.h"

class QuendaText;

// A full-width selectable row (PagrexRowButton): a check mark, a title and a wrapping detail
// text; clicking it emits clicked(). A selected row carries the selected accessibility trait.
class PagrexChoiceRow : public PagrexRowButton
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

private:
    void refreshAccessibility();

    QuendaText *m_title;
    QuendaText *m_detail;
    bool m_selected = false;
};
