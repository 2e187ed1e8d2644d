/*
 * Keeps the application's colour scheme in line with the appearance setting. start connects to
 * changes in the setting and in the desktop preference, then applies once. When the setting is
 * "system", the desktop preference is followed.
 */
#include "AppearanceApplier.h"

#include "AppSettings.h"

#include <QApplication>

namespace pagrex {

AppearanceApplier::AppearanceApplier(AppSettings &settings, DesktopColorScheme &desktop, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_desktop(desktop)
{}

void AppearanceApplier::start()
{
    // A second start would connect the signals twice, so it returns early.
    if (m_started)
        return;
    m_started = true;
    connect(&m_settings, &AppSettings::appearanceChanged, this, &AppearanceApplier::apply);
    connect(&m_desktop, &DesktopColorScheme::preferenceChanged, this, [this] {
        // Desktop changes matter only when the setting follows the system.
        if (m_settings.appearance() == AppAppearance::system)
            apply();
    });
    apply();
}

QuendaColorScheme AppearanceApplier::scheme(AppAppearance appearance,
                                            std::optional<DesktopColorScheme::Preference> desktop)
{
    switch (appearance.value()) {
    case AppAppearance::light: return QuendaColorScheme::light;
    case AppAppearance::dark: return QuendaColorScheme::dark;
    case AppAppearance::system: break;
    }
    // An unknown desktop preference, nullopt, gives light.
    return desktop == DesktopColorScheme::Preference::dark ? QuendaColorScheme::dark : QuendaColorScheme::light;
}

void AppearanceApplier::apply()
{
    if (!qApp)
        return;
    QuendaSchemeCenter::instance().setApplicationScheme(scheme(m_settings.appearance(), m_desktop.preference()));
}

} // namespace pagrex
