#pragma once

#include <QPointF>

class QWidget;

// A visual offset that moves content from its device-pixel position to its whole-point
// position; layout is unchanged.
struct QuendaWholePixels
{
    bool x = false;
    bool y = false;
    qreal bias = 0;

    // dx = round(minX + 0.01) - round(minX * scale) / scale when x;
    // dy = round(minY + bias + t) - round(minY * scale) / scale when y, t = +0.01 with x, -0.02 without.
    // round() rounds half away from zero.
    QPointF offset(QPointF windowOrigin, qreal scale) const;
    // The offset for a widget, from its position in its window and its device pixel ratio.
    QPointF offset(const QWidget *widget) const;
};
