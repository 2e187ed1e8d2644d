/*
 * Collects files opened with the application in a static list until they are taken, and brings the
 * main window back. The window is found among the top-level widgets on the next event-loop turn
 * rather than through a stored pointer.
 */
#include "AppDelegate.h"

#include "AppNotificationCenter.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace pagrex {

QList<QUrl> AppDelegate::s_pendingURLs;

QList<QUrl> AppDelegate::takePendingURLs()
{
    // Empties the list in the same step it is returned, so a second call gets nothing until more
    // files arrive.
    return std::exchange(s_pendingURLs, {});
}

void AppDelegate::openFiles(const QList<QUrl> &urls)
{
    s_pendingURLs.append(urls);
    showMainWindow();
    emit AppNotificationCenter::shared().pagrexDidReceiveFiles(urls);
}

void AppDelegate::reopen()
{
    showMainWindow();
}

void AppDelegate::showMainWindow()
{
    if (!qApp)
        return;
    // Deferred to the event loop, and therefore runs only while qApp exists. Before the main
    // window is created it finds nothing.
    QTimer::singleShot(0, qApp, [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [](QWidget *widget) { return qobject_cast<QMainWindow *>(widget); });
        if (found == windows.end())
            return;
        QWidget *window = *found;
        // Clears only the minimized bit, keeping maximized or fullscreen.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    });
}

} // namespace pagrex
