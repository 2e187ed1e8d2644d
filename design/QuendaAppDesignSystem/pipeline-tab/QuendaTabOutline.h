#pragma once

#include <QPainterPath>
#include <QRectF>

// The outline of a pipeline tab: open at the bottom, up both sides and across the top with
// corners of radius 8.5, drawn on the bounds inset by half a point.
class QuendaTabOutline
{
public:
    QuendaTabOutline() = delete;

    static QPainterPath path(const QRectF &bounds);
};
