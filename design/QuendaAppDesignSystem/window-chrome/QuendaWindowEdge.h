#pragma once

#include <QWidget>

// The 1-point outline of a window without the window manager's frame, in `controlBorder`, so
// that it stands apart from what lies behind it; none while the window is maximised or full
// screen, where it meets the screen's edges. It covers the window above its other children and
// never takes the pointer.
class QuendaWindowEdge : public QWidget
{
    Q_OBJECT

public:
    // Child of `window`; call follow() when the window's size or state changes.
    explicit QuendaWindowEdge(QWidget *window);

    void follow();

protected:
    void paintEvent(QPaintEvent *event) override;
};
