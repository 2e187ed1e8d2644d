/*
 * Strokes a shape's outline so the whole line falls inside the shape: each method insets the path
 * by half the pen width. save and restore hand the painter back unchanged.
 */
#include "QuendaControlBorder.h"

#include <QPainter>

void QuendaControlBorder::paint(QPainter &painter, const QuendaShape &shape, const QColor &color, bool dashed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (dashed) {
        // Qt's dash pattern counts in line widths; the width is 1, so these are points.
        pen.setDashPattern({3, 3});
        pen.setDashOffset(0);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen of width 1 centred on a path inset by 0.5 covers from the shape's edge to one point
    // inside, instead of straddling the edge.
    painter.drawPath(shape.insetBy(0.5).path());
    painter.restore();
}

void QuendaControlBorder::strokeInside(QPainter &painter, const QuendaShape &shape, const QColor &color, qreal width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The same inset rule for any width: a 4-point line runs on a path inset by 2.
    painter.drawPath(shape.insetBy(width / 2).path());
    painter.restore();
}
