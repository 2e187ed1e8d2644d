#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace pagrex {

// The application-wide notifications, one signal each, posted and observed on the main thread.
class AppNotificationCenter : public QObject
{
    Q_OBJECT

public:
    static AppNotificationCenter &shared();

signals:
    // Files were opened with the application; urls are the opened files. They wait in
    // AppDelegate::pendingURLs until an observer takes them.
    void pagrexDidReceiveFiles(const QList<QUrl> &urls);

private:
    AppNotificationCenter() = default;
};

} // namespace pagrex
