#include "QuendaShape.h"

#include <QtMath>

#include <algorithm>

namespace {
// A continuous corner of radius r starts 1.528 r from the corner along each edge; its control
// points sit 0.27 r from the corner, which keeps the curvature near zero where it meets the
// straight edge. Where that does not fit (capsules), it blends back to a circular quarter
// (start r, control points 0.4477 r from the corner).
constexpr qreal continuousExtent = 1.528;
constexpr qreal continuousControl = 0.27;
constexpr qreal circularControl = 1.0 - 0.5523;

struct CornerCurve
{
    qreal start; // distance from the corner along each edge
    qreal control;
};

CornerCurve cornerCurve(qreal radius, qreal halfSide, bool continuous)
{
    radius = std::min(radius, halfSide);
    if (!continuous || radius <= 0)
        return {radius, radius * circularControl};
    const qreal start = std::min(radius * continuousExtent, halfSide);
    const qreal blend = (start - radius) / (radius * (continuousExtent - 1.0));
    return {start, radius * (circularControl + blend * (continuousControl - circularControl))};
}
} // namespace

QuendaShape QuendaShape::rounded(const QRectF &rect, qreal radius, bool continuous)
{
    return {rect, QuendaCornerRadii::uniform(radius), continuous};
}

QuendaShape QuendaShape::capsule(const QRectF &rect)
{
    return {rect, QuendaCornerRadii::uniform(std::min(rect.width(), rect.height()) / 2), true};
}

QPainterPath QuendaShape::path() const
{
    QPainterPath path;
    const qreal halfSide = std::min(rect.width(), rect.height()) / 2;
    const CornerCurve tl = cornerCurve(radii.topLeft, halfSide, continuous);
    const CornerCurve tr = cornerCurve(radii.topRight, halfSide, continuous);
    const CornerCurve br = cornerCurve(radii.bottomRight, halfSide, continuous);
    const CornerCurve bl = cornerCurve(radii.bottomLeft, halfSide, continuous);
    const qreal l = rect.left();
    const qreal t = rect.top();
    const qreal r = rect.right();
    const qreal b = rect.bottom();

    path.moveTo(l + tl.start, t);
    path.lineTo(r - tr.start, t);
    if (tr.start > 0)
        path.cubicTo(r - tr.control, t, r, t + tr.control, r, t + tr.start);
    path.lineTo(r, b - br.start);
    if (br.start > 0)
        path.cubicTo(r, b - br.control, r - br.control, b, r - br.start, b);
    path.lineTo(l + bl.start, b);
    if (bl.start > 0)
        path.cubicTo(l + bl.control, b, l, b - bl.control, l, b - bl.start);
    path.lineTo(l, t + tl.start);
    if (tl.start > 0)
        path.cubicTo(l, t + tl.control, l + tl.control, t, l + tl.start, t);
    path.closeSubpath();
    return path;
}

QuendaShape QuendaShape::insetBy(qreal amount) const
{
    const auto shrink = [amount](qreal radius) { return radius > 0 ? std::max(0.0, radius - amount) : 0.0; };
    return {rect.adjusted(amount, amount, -amount, -amount),
            {shrink(radii.topLeft), shrink(radii.topRight), shrink(radii.bottomRight), shrink(radii.bottomLeft)},
            continuous};
}
