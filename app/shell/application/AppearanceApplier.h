#pragma once

#include "AppAppearance.h"
#include "DesktopColorScheme.h"

#include <QObject>
#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>

#include <optional>

namespace pagrex {

class AppSettings;

// Puts the chosen appearance into effect for the whole application: "system" takes the
// desktop's preference, light where the desktop publishes none.
class AppearanceApplier : public QObject
{
    Q_OBJECT

public:
    AppearanceApplier(AppSettings &settings, DesktopColorScheme &desktop, QObject *parent = nullptr);

    // Applies the appearance now and again at every assignment of it and, while it is
    // "system", at every change of the desktop's preference. Called when the window first shows.
    void start();

    static QuendaColorScheme scheme(AppAppearance appearance, std::optional<DesktopColorScheme::Preference> desktop);

private:
    void apply();

    AppSettings &m_settings;
    DesktopColorScheme &m_desktop;
    bool m_started = false;
};

} // namespace pagrex
