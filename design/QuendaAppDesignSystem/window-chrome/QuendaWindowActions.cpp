/*
 * Static helpers that change a top-level window's state through QWidget's show calls and geometry.
 * perform maps a title-bar double-click setting onto one of them.
 */
#include "QuendaWindowActions.h"

#include <QScreen>
#include <QWidget>

void QuendaWindowActions::zoom(QWidget *window)
{
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void QuendaWindowActions::minimize(QWidget *window)
{
    window->showMinimized();
}

void QuendaWindowActions::fill(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    // Leaves the maximised state first, so the window ends up in its normal state with the work
    // area as its geometry.
    if (window->isMaximized())
        window->showNormal();
    // A window we decorate ourselves has no frame beyond its geometry.
    window->setGeometry(screen->availableGeometry());
}

void QuendaWindowActions::perform(QuendaTitleBarDoubleClick action, QWidget *window)
{
    switch (action) {
    case QuendaTitleBarDoubleClick::zoom: zoom(window); break;
    case QuendaTitleBarDoubleClick::minimize: minimize(window); break;
    case QuendaTitleBarDoubleClick::fill: fill(window); break;
    // `nothing` is a valid setting, and it leaves the window as it is.
    case QuendaTitleBarDoubleClick::nothing: break;
    }
}
