#pragma once

#include "FilledBand.h"

class QuendaIconButton;
class QuendaText;

namespace pagrex {

class AppCoordinator;
class AppSettings;

// The settings page's top band: the back button to the queue, the title and a subtitle.
class SettingsHeader : public FilledBand
{
    Q_OBJECT

public:
    SettingsHeader(AppSettings &settings, AppCoordinator &coordinator, QWidget *parent = nullptr);

private:
    void refreshTexts();

    AppSettings &m_settings;
    QuendaIconButton *m_backButton;
    QuendaText *m_title;
    QuendaText *m_subtitle;
};

} // namespace pagrex
