/*
 * Places the language menu panel below its control, shifted 80 points left.
 */
#include "QuendaLanguageMenuPlacement.h"

#include <algorithm>

QPointF QuendaLanguageMenuPlacement::origin(const QRectF &control)
{
    return {control.left() + horizontalOffset, control.bottom() + verticalGap};
}

QPointF QuendaLanguageMenuPlacement::clampedOrigin(const QRectF &control, const QRectF &window)
{
    const qreal leftCandidate = control.left() + horizontalOffset;
    const qreal rightLimit = window.right() - width - trailingInset;
    // Example: window 0–300 gives rightLimit 80. A control at 50 gives candidate -30, so x becomes
    // 0. A control at 280 gives candidate 200, so x becomes 80.
    const qreal x = std::min(std::max(window.left(), rightLimit), std::max(window.left(), leftCandidate));
    return {x, control.bottom() + verticalGap};
}
