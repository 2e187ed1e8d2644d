#pragma once

#include <QPainterPath>
#include <QRectF>

// Corner radii, clockwise from the top left.
struct QuendaCornerRadii
{
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;

    static QuendaCornerRadii uniform(qreal radius) { return {radius, radius, radius, radius}; }
};

// A rounded rectangle. Continuous corners start their curve earlier along each edge and
// ease into it, instead of joining a circular arc to a straight edge.
struct QuendaShape
{
    QRectF rect;
    QuendaCornerRadii radii;
    bool continuous = true;

    static QuendaShape rounded(const QRectF &rect, qreal radius, bool continuous = true);
    // Fully rounded ends along the shorter side.
    static QuendaShape capsule(const QRectF &rect);

    QPainterPath path() const;
    // Shrunk by `amount` on every side (negative grows), radii following.
    QuendaShape insetBy(qreal amount) const;
};
