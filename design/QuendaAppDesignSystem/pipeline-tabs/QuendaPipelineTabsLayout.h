#pragma once

#include <QuendaAppDesignSystem/pipeline-tabs/QuendaItemListLayout.h>

// Lays pipeline tabs out in a row, 34 points high, along the bottom of its rectangle. Tabs get
// their natural widths when they fit; otherwise QuendaPipelineTabWidths shrinks them.
class QuendaPipelineTabsLayout : public QuendaItemListLayout
{
    Q_OBJECT

public:
    explicit QuendaPipelineTabsLayout(qreal spacing, QWidget *parent = nullptr);

    qreal tabSpacing() const { return m_spacing; }
    // Moves the item of `widget` to `index`, keeping the others in order.
    void moveWidget(QWidget *widget, int index);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

private:
    qreal m_spacing;
};
