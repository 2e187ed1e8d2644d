/*
 * Sizes and places a tab's children in one row. widths is the single rule, used by sizeHint with
 * no width offered and by setGeometry with the area's width, while minimumSize applies the fully
 * shrunk case directly. shownItems skips hidden children, so index 1 is the title, and the last
 * item is treated as the close slot only while m_hasClose is set, which setHasClose keeps in step
 * with the close button's visibility.
 */
#include "QuendaTabContents.h"

#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>

namespace {
// Close slot width when it fits, overriding the button's own hint.
constexpr qreal closeWidth = 20;
constexpr qreal narrowCloseWidth = 13;
constexpr int titleIndex = 1;
} // namespace

QuendaTabContents::QuendaTabContents(bool hasClose, QWidget *parent)
    : QuendaItemListLayout(parent)
    , m_hasClose(hasClose)
{}

void QuendaTabContents::setHasClose(bool hasClose)
{
    m_hasClose = hasClose;
    // Drops cached geometry so the next pass sees the new close rule.
    invalidate();
}

QList<qreal> QuendaTabContents::widths(QList<qreal> natural, bool hasClose, std::optional<qreal> proposed)
{
    if (hasClose && !natural.isEmpty())
        natural.last() = closeWidth;
    // Natural [18, 80, 20] with a close slot and spacing 7 makes a row of 132; 132 offered or more
    // returns it unchanged.
    if (!proposed || rowWidth(natural, spacing) <= *proposed + 0.5 || natural.size() <= titleIndex)
        return natural;
    if (hasClose)
        natural.last() = narrowCloseWidth;
    // Offered 100: the close slot narrows to 13, fixed = 18 + 13 + 14 = 45 and the title gets 55.
    // Offered 40: fixed exceeds it, so the title and the close slot both drop to 0.
    const qreal fixed = rowWidth(natural, spacing) - natural.at(titleIndex);
    natural[titleIndex] = qMax(*proposed - fixed, 0.0);
    if (hasClose && fixed > *proposed)
        natural.last() = 0;
    return natural;
}

QList<QLayoutItem *> QuendaTabContents::shownItems() const
{
    // A hidden child (a tab without badge) takes no slot and no spacing.
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    return shown;
}

QSize QuendaTabContents::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const qreal width = rowWidth(widths(naturalWidths(shownItems()), m_hasClose, std::nullopt), spacing);
    return QSize(qCeil(width) + margins.left() + margins.right(), QuendaMetrics::pipelineTabHeight);
}

QSize QuendaTabContents::minimumSize() const
{
    // Everything but the title, the close slot at its narrow width.
    QList<qreal> kept = naturalWidths(shownItems());
    // For [18, 80, 20] with a close slot this keeps [18, 0, 13], a minimum of 45 plus margins.
    if (kept.size() > titleIndex)
        kept[titleIndex] = 0;
    if (m_hasClose && !kept.isEmpty())
        kept.last() = narrowCloseWidth;
    const QMargins margins = contentsMargins();
    return QSize(qCeil(rowWidth(kept, spacing)) + margins.left() + margins.right(), QuendaMetrics::pipelineTabHeight);
}

Qt::Orientations QuendaTabContents::expandingDirections() const
{
    return Qt::Horizontal;
}

void QuendaTabContents::setGeometry(const QRect &rect)
{
    // Lets QLayout record the rectangle before the children are placed.
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QList<qreal> shares = widths(naturalWidths(shownItems()), m_hasClose, area.width());
    const int middle = area.y() + area.height() / 2;
    const QList<QLayoutItem *> shown = shownItems();
    qreal x = area.x();
    for (int i = 0; i < shown.size(); ++i) {
        QLayoutItem *item = shown.at(i);
        // Width runs from the rounded start to the rounded end, so rounding never opens gaps or
        // overlaps: x 13.4 with share 55.3 gives 13 to 69, width 56.
        const int width = qRound(x + shares.at(i)) - qRound(x);
        // Each child keeps its own height, capped at the tab's height, and is centred on the
        // middle line.
        const int height = qMin(item->sizeHint().height(), QuendaMetrics::pipelineTabHeight);
        item->setGeometry(QRect(qRound(x), middle - height / 2, width, height));
        x += shares.at(i) + spacing;
    }
}
