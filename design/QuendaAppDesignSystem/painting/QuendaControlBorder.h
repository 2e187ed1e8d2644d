#pragma once

#include <QuendaAppDesignSystem/painting/QuendaShape.h>

#include <QColor>

class QPainter;

// The 1-point outline of every control, drawn inside the shape's edge; dashed 3 on, 3 off
// while the control is disabled.
class QuendaControlBorder
{
public:
    QuendaControlBorder() = delete;

    static void paint(QPainter &painter, const QuendaShape &shape, const QColor &color, bool dashed);
    // A line of `width` lying entirely inside the shape.
    static void strokeInside(QPainter &painter, const QuendaShape &shape, const QColor &color, qreal width);
};
