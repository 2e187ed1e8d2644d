#pragma once

#include <QPointF>
#include <QRectF>

// Width and placement of the language menu panel, in points.
class QuendaLanguageMenuPlacement
{
public:
    QuendaLanguageMenuPlacement() = delete;

    static constexpr qreal width = 210;
    static constexpr qreal horizontalOffset = -80;
    static constexpr qreal verticalGap = 6;
    static constexpr qreal trailingInset = 10;

    // Below the control and 80 to its left, unclamped.
    static QPointF origin(const QRectF &control);
    // As origin(), moved so the panel's right edge stays 10 inside the window, but never left
    // of the window's left edge. The vertical position is not clamped.
    static QPointF clampedOrigin(const QRectF &control, const QRectF &window);
};
