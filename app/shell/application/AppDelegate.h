#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace pagrex {

// Receives what the desktop asks of the running application: files opened with it and
// re-activation. The files wait in pendingURLs until the queue takes them. Main thread only.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Files opened with the application that the queue has not taken yet.
    static const QList<QUrl> &pendingURLs() { return s_pendingURLs; }
    // Returns pendingURLs and empties it, so each file is taken once.
    static QList<QUrl> takePendingURLs();

    // Appends urls to pendingURLs, brings the window back, then posts pagrexDidReceiveFiles.
    void openFiles(const QList<QUrl> &urls);
    // The user launched the application again: brings the window back.
    void reopen();

    // On the next turn of the event loop: shows the main window, even if it was closed or
    // minimized, raises it and asks for the focus. Nothing when there is no main window.
    static void showMainWindow();

private:
    static QList<QUrl> s_pendingURLs;
};

} // namespace pagrex
