#include "QuendaControlBorder.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace {
// Filling the stroke's outline keeps the miter joins: Qt draws 1-point pens with a thin-line
// stroker that leaves the outer quarter of a square corner uncovered.
void strokeOutline(QPainter &painter, const QPainterPath &path, const QColor &color, qreal width, bool dashed)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    if (dashed) {
        // The stroker counts dashes in line widths; these are 3 points on, 3 off.
        stroker.setDashPattern({3 / width, 3 / width});
        stroker.setDashOffset(0);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(stroker.createStroke(path), color);
    painter.restore();
}
} // namespace

void QuendaControlBorder::paint(QPainter &painter, const QuendaShape &shape, const QColor &color, bool dashed)
{
    strokeOutline(painter, shape.insetBy(0.5).path(), color, 1.0, dashed);
}

void QuendaControlBorder::strokeInside(QPainter &painter, const QuendaShape &shape, const QColor &color, qreal width)
{
    strokeOutline(painter, shape.insetBy(width / 2).path(), color, width, false);
}
