#pragma once

#include <QObject>

class QWidget;

namespace pagrex {

// Puts a window on every virtual desktop, as a window stays where its user is whatever
// desktop they switch to. Under X11 through the window manager's standard (EWMH): the desktop
// "all" (_NET_WM_DESKTOP 0xFFFFFFFF), asked before the window is mapped and again once it is,
// and for each native window Qt makes for it. Wayland lets no client ask this of the
// compositor: there, and on any other platform, nothing happens.
class EveryDesktop : public QObject
{
    Q_OBJECT

public:
    // Owned by window.
    explicit EveryDesktop(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QWidget &m_window;
};

} // namespace pagrex
