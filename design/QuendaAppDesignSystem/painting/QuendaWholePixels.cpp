/*
 * Compares rounding a widget's window position in points with rounding it in device pixels, and
 * works out each axis only when that axis is enabled.
 */
#include "QuendaWholePixels.h"

#include <QWidget>

#include <cmath>

QPointF QuendaWholePixels::offset(QPointF windowOrigin, qreal scale) const
{
    qreal dx = 0;
    qreal dy = 0;
    // E.g. x 10.3 at scale 2: 10 - 21/2 gives dx -0.5.
    if (x)
        dx = std::round(windowOrigin.x() + 0.01) - std::round(windowOrigin.x() * scale) / scale;
    if (y) {
        const qreal t = x ? 0.01 : -0.02;
        dy = std::round(windowOrigin.y() + bias + t) - std::round(windowOrigin.y() * scale) / scale;
    }
    return {dx, dy};
}

QPointF QuendaWholePixels::offset(const QWidget *widget) const
{
    const QPointF origin = widget->mapTo(widget->window(), QPointF(0, 0));
    return offset(origin, widget->devicePixelRatioF());
}
