#pragma once

#include <QRect>
#include <QWidget>

#include <optional>

// The title bar's empty space, under its controls (they are its descendants, so clicks they
// do not take arrive here). Dragging it moves the window through the window system; a double
// click on it does what the desktop's setting says (QuendaTitleBarDoubleClicks::current(),
// read anew each time), unless the second press started a drag.
class QuendaTitleBarGestureLayer : public QWidget
{
    Q_OBJECT

public:
    // Clicks closer than this to the window's sides or top belong to the window's edges.
    static constexpr int edgeInset = 3;

    explicit QuendaTitleBarGestureLayer(QWidget *parent = nullptr);

    // Whether a click at `windowPoint` (window coordinates) falls on empty title-bar space:
    // the window is not full screen and no modal window covers it, the point is inside the
    // edges, and the widget there is this layer or a non-interactive part of it.
    bool isEmptySpot(QPoint windowPoint) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint windowPoint(const QMouseEvent *event) const;

    std::optional<QPoint> m_pressPosition;
    std::optional<QRect> m_frameAtSecondPress;
};
