#pragma once

#include <QObject>

#include <optional>

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace pagrex {

// The desktop's light or dark preference, as the freedesktop settings portal publishes it
// ("org.freedesktop.appearance" "color-scheme"). Asked without waiting; until the portal
// answers, or where there is none, there is no preference.
class DesktopColorScheme : public QObject
{
    Q_OBJECT

public:
    enum class Preference { light, dark };

    explicit DesktopColorScheme(QObject *parent = nullptr);

    std::optional<Preference> preference() const { return m_preference; }

    // The portal's value: 1 dark, 2 light, anything else no preference.
    static std::optional<Preference> fromPortalValue(const QVariant &value);

signals:
    void preferenceChanged();

private slots:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void readAnswered(QDBusPendingCallWatcher *watcher);
    void setPreference(std::optional<Preference> preference);

    std::optional<Preference> m_preference;
};

} // namespace pagrex
