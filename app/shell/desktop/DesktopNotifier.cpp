#include "DesktopNotifier.h"

#include "AppConfiguration.h"
#include "AppDelegate.h"
#include "AppSettings.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "QueueSummary.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <utility>

namespace pagrex {

namespace {
const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");
// A service that has not answered by then is taken as absent; the call is asynchronous, so
// the window goes on meanwhile.
constexpr int notifyTimeoutMs = 5'000;
} // namespace

DesktopNotifier::DesktopNotifier(PDFProcessingViewModel &model, AppSettings &settings, QWidget &window,
                                 Fallback fallback, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_settings(settings)
    , m_window(window)
    , m_fallback(std::move(fallback))
{
    connect(&m_model, &PDFProcessingViewModel::runEnded, this, &DesktopNotifier::runEnded);
    m_window.installEventFilter(this);
    // From any sender: naming the service would make Qt look its owner up, a call that waits.
    // Only our own notifications' identifiers are acted on.
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(QString(), notificationsPath, notificationsService, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(QString(), notificationsPath, notificationsService, QStringLiteral("NotificationClosed"), this,
                SLOT(notificationClosed(uint, uint)));
}

bool DesktopNotifier::isInFront(const QWidget &window)
{
    return window.isVisible() && !window.isMinimized() && window.isActiveWindow();
}

bool DesktopNotifier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate)
        withdrawNotifications();
    return QObject::eventFilter(watched, event);
}

void DesktopNotifier::runEnded(bool cancelled)
{
    if (cancelled || isInFront(m_window))
        return;
    const AppLanguage language = m_settings.language();
    QStringList lines;
    if (const auto &message = m_model.errorMessage())
        lines << *message;
    if (const auto sizeLine = QueueSummary::sizeLine(m_model, language))
        lines << *sizeLine;
    notify(QueueSummary::summary(m_model, language), lines.join(QLatin1Char('\n')));
}

void DesktopNotifier::notify(const QString &title, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_fallback(title, body);
        return;
    }
    const QString show = L10n::text(QStringLiteral("show_window"), m_settings.language());
    // A bare message: a QDBusInterface would introspect the service first, and wait for it.
    QDBusMessage call = QDBusMessage::createMethodCall(notificationsService, notificationsPath, notificationsService,
                                                       QStringLiteral("Notify"));
    // Servers may read the body as markup, so its text is escaped.
    call << QStringLiteral("Pagrex") << uint(0) << AppConfiguration::applicationID() << title << body.toHtmlEscaped()
         << QStringList{QStringLiteral("default"), show, QStringLiteral("show"), show}
         << QVariantMap{{QStringLiteral("desktop-entry"), AppConfiguration::applicationID()}} << -1;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, notifyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, title, body](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            m_fallback(title, body);
        else
            m_notificationIDs.insert(reply.value());
    });
}

void DesktopNotifier::withdrawNotifications()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const uint id : std::as_const(m_notificationIDs)) {
        QDBusMessage close = QDBusMessage::createMethodCall(notificationsService, notificationsPath,
                                                            notificationsService, QStringLiteral("CloseNotification"));
        close << id;
        // Sent without waiting for the answer, which says nothing we need.
        bus.send(close);
    }
    m_notificationIDs.clear();
}

void DesktopNotifier::actionInvoked(uint notificationID, const QString &)
{
    // Both actions, the default one (a click on the notification) and "show", mean the same.
    if (m_notificationIDs.contains(notificationID))
        AppDelegate::showMainWindow();
}

void DesktopNotifier::notificationClosed(uint notificationID, uint)
{
    m_notificationIDs.remove(notificationID);
}

} // namespace pagrex
