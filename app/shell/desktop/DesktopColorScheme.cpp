/*
 * Tracks the desktop's light or dark preference over the session bus. It subscribes to the
 * portal's SettingChanged and sends an asynchronous Read of color-scheme. Both answers pass
 * through fromPortalValue into setPreference, which emits preferenceChanged only when the value
 * differs. Without a session bus the preference stays empty and the signal never fires.
 */
#include "DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace pagrex {

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
// A portal that does not answer in this time leaves the preference unknown.
constexpr int readTimeoutMs = 3'000;
} // namespace

DesktopColorScheme::DesktopColorScheme(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // No session bus: no subscription and no read, so the preference stays unknown.
    if (!bus.isConnected())
        return;
    // The subscription is made before the Read is sent, so a change made while the Read is pending
    // still arrives. The string-based SLOT form needs settingChanged declared as a slot.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    // The watcher is a child of this object and is deleted when the answer or the timeout comes.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, readTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopColorScheme::readAnswered);
}

std::optional<DesktopColorScheme::Preference> DesktopColorScheme::fromPortalValue(const QVariant &value)
{
    // Read wraps the value in one more variant than SettingChanged does; unwrap any depth.
    QVariant inner = value;
    // Example: Read answers with a QDBusVariant holding a QDBusVariant holding uint 1; two passes
    // unwrap it to 1, which gives dark.
    while (inner.metaType() == QMetaType::fromType<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    // Only an unsigned 32-bit value counts; a signed integer or any other type gives no
    // preference.
    if (inner.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    switch (inner.toUInt()) {
    case 1: return Preference::dark;
    case 2: return Preference::light;
    default: return std::nullopt;
    }
}

void DesktopColorScheme::readAnswered(QDBusPendingCallWatcher *watcher)
{
    // deleteLater, because the watcher is still emitting finished when this runs.
    watcher->deleteLater();
    const QDBusPendingReply<QVariant> reply = *watcher;
    // An error, a timeout included, leaves the preference as it was.
    if (!reply.isError())
        setPreference(fromPortalValue(reply.value()));
}

void DesktopColorScheme::settingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    // Every other portal setting is ignored.
    if (group == appearanceGroup && key == colorSchemeKey)
        setPreference(fromPortalValue(QVariant::fromValue(value)));
}

void DesktopColorScheme::setPreference(std::optional<Preference> preference)
{
    // Optionals compare with the empty state included: unknown to unknown emits nothing, while
    // unknown to light emits once.
    if (preference == m_preference)
        return;
    m_preference = preference;
    emit preferenceChanged();
}

} // namespace pagrex
