#include "DesktopWorkspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>

#include <utility>

namespace pagrex {

namespace {
// A file manager that has not answered by then is taken as absent. The call is asynchronous,
// so the window never waits for it.
constexpr int showItemsTimeoutMs = 3'000;
} // namespace

DesktopWorkspace::DesktopWorkspace(Opener open)
    : m_open(open ? std::move(open) : Opener([](const QUrl &url) { return QDesktopServices::openUrl(url); }))
{}

void DesktopWorkspace::open(const QUrl &url) const
{
    if (!m_open(url) && *m_failed)
        (*m_failed)(url);
}

void DesktopWorkspace::revealFile(const QString &path)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        open(folder);
        return;
    }
    // A QDBusInterface would introspect the service synchronously first; a bare message does not.
    QDBusMessage showItems = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    showItems << QStringList{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)}
              << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(showItems, showItemsTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [open = m_open, failed = m_failed, folder](QDBusPendingCallWatcher *w) {
                         w->deleteLater();
                         if (w->isError() && !open(folder) && *failed)
                             (*failed)(folder);
                     });
}

void DesktopWorkspace::openURL(const QUrl &url)
{
    open(url);
}

} // namespace pagrex
