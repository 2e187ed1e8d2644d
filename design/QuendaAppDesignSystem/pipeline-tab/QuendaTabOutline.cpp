#include "QuendaTabOutline.h"

namespace {
constexpr qreal cornerReach = 9;
constexpr qreal cornerRadius = 8.5;
} // namespace

QPainterPath QuendaTabOutline::path(const QRectF &bounds)
{
    const QRectF r = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal bottom = bounds.bottom();
    QPainterPath path;
    path.moveTo(r.left(), bottom);
    path.lineTo(r.left(), r.top() + cornerReach);
    // A tangent arc towards the point 9 right of the corner: its centre lies one radius in
    // from both edges, ending at radius from the corner along the top.
    path.arcTo(QRectF(r.left(), r.top(), 2 * cornerRadius, 2 * cornerRadius), 180, -90);
    path.lineTo(r.right() - cornerReach, r.top());
    path.arcTo(QRectF(r.right() - 2 * cornerRadius, r.top(), 2 * cornerRadius, 2 * cornerRadius), 90, -90);
    path.lineTo(r.right(), bottom);
    return path;
}
