#pragma once

#include <QWidget>

class QuendaButton;
class QuendaSectionCard;
class QuendaSettingRow;

namespace pagrex {

class AppSettings;
class WorkspaceService;

// The settings page's third card: the version and build, and the feedback link.
class AboutSettingsCard : public QWidget
{
    Q_OBJECT

public:
    AboutSettingsCard(AppSettings &settings, WorkspaceService &workspace, QWidget *parent = nullptr);

private:
    void refreshTexts();

    AppSettings &m_settings;
    QuendaButton *m_feedbackButton;
    QuendaSettingRow *m_versionRow;
    QuendaSettingRow *m_feedbackRow;
    QuendaSectionCard *m_card;
};

} // namespace pagrex
