#pragma once

#include <QWidget>

class QuendaSectionCard;
class QuendaSettingRow;
class QuendaSwitch;

namespace pagrex {

class AppSettings;
class SegmentedChoice;

// The settings page's first card: the appearance and keep-on-top preferences of the settings
// store, written through as they are changed.
class GeneralSettingsCard : public QWidget
{
    Q_OBJECT

public:
    explicit GeneralSettingsCard(AppSettings &settings, QWidget *parent = nullptr);

private:
    void refreshTexts();
    void refreshValues();

    AppSettings &m_settings;
    SegmentedChoice *m_appearance;
    QuendaSwitch *m_keepOnTop;
    QuendaSettingRow *m_appearanceRow;
    QuendaSettingRow *m_keepOnTopRow;
    QuendaSectionCard *m_card;
};

} // namespace pagrex
