/*
 * Places pipeline tab items in one row of fixed height, using the item list of
 * QuendaItemListLayout. sizeHint() adds natural widths and spacing, and minimumSize() adds each
 * tab's floor. setGeometry() asks QuendaPipelineTabWidths::allocate() for widths within the given
 * width, using each item's minimum as its floor, and places the tabs left to right along the
 * bottom edge. moveWidget() reorders items to follow the tab list.
 */
#include "QuendaPipelineTabsLayout.h"

#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTabWidths.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>

#include <QWidget>

namespace {
constexpr int minimumTabWidth = 44;
}

QuendaPipelineTabsLayout::QuendaPipelineTabsLayout(qreal spacing, QWidget *parent)
    : QuendaItemListLayout(parent)
    , m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

// A negative from means the widget is not in this layout; the index is clamped, so 7 with three
// items becomes 2; invalidate() schedules a new layout.
void QuendaPipelineTabsLayout::moveWidget(QWidget *widget, int index)
{
    const int from = indexOf(widget);
    if (from < 0 || from == index)
        return;
    m_items.move(from, qBound(0, index, int(m_items.size()) - 1));
    invalidate();
}

QSize QuendaPipelineTabsLayout::sizeHint() const
{
    return QSize(qCeil(rowWidth(naturalWidths(m_items), m_spacing)), QuendaMetrics::pipelineTabHeight);
}

QSize QuendaPipelineTabsLayout::minimumSize() const
{
    // However little room there is, every tab keeps 44 points, and its symbol and badge.
    qreal total = m_spacing * qMax(0, count() - 1);
    // Example: minimum widths 30, 60 and 20 with spacing 2 give 44 + 60 + 44 + 4 = 152.
    for (QLayoutItem *item : m_items)
        total += qMax(minimumTabWidth, item->minimumSize().width());
    return QSize(qCeil(total), QuendaMetrics::pipelineTabHeight);
}

Qt::Orientations QuendaPipelineTabsLayout::expandingDirections() const
{
    // No expanding direction, so the row never claims width beyond what it asks for.
    return {};
}

void QuendaPipelineTabsLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QList<qreal> floors;
    for (QLayoutItem *item : m_items)
        floors.append(item->minimumSize().width());
    const QList<qreal> widths =
        QuendaPipelineTabWidths::allocate(naturalWidths(m_items), rect.width(), m_spacing, floors);
    // Tabs sit on the bottom edge when the rectangle is taller than a tab.
    const int top = rect.y() + rect.height() - QuendaMetrics::pipelineTabHeight;
    qreal x = rect.x();
    for (int i = 0; i < m_items.size(); ++i) {
        // Fractional widths land on whole points without the row drifting.
        const int left = qRound(x);
        // Example: two widths of 50.4 with spacing 2 give the first tab 0 to 50; x becomes 52.4,
        // so the second tab spans 52 to qRound(102.8) = 103.
        const int right = qRound(x + widths.at(i));
        m_items.at(i)->setGeometry(QRect(left, top, right - left, QuendaMetrics::pipelineTabHeight));
        x += widths.at(i) + m_spacing;
    }
}
