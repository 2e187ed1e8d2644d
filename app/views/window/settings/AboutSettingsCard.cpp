/*
 * Shows one section card with two rows: the version with its build, and a feedback row whose
 * button asks the workspace service to open the feedback URL for the current language.
 * refreshTexts sets every localised text, first at construction and again on each languageChanged.
 * The version string is built once at construction and never rewritten.
 */
#include "AboutSettingsCard.h"

#include "AppConfiguration.h"
#include "AppSettings.h"
#include "L10n.h"
#include "WorkspaceService.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/buttons/QuendaButtonLabel.h>
#include <QuendaAppDesignSystem/containers/QuendaSectionCard.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRow.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRows.h>

#include <QVBoxLayout>

namespace pagrex {

AboutSettingsCard::AboutSettingsCard(AppSettings &settings, WorkspaceService &workspace, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_feedbackButton(new QuendaButton(QString()))
{
    setObjectName(QStringLiteral("aboutSettingsCard"));
    m_feedbackButton->setSmall(true);
    m_feedbackButton->setObjectName(QStringLiteral("feedbackButton"));
    // The version never depends on the language.
    m_versionRow = new QuendaSettingRow(
        QString(), AppConfiguration::version() + QStringLiteral(" (") + AppConfiguration::build() + QStringLiteral(")"),
        nullptr);
    m_versionRow->setObjectName(QStringLiteral("versionRow"));
    // The feedback row's value starts empty; refreshTexts fills it with the feedback footer text.
    m_feedbackRow = new QuendaSettingRow(QString(), QString(), m_feedbackButton);

    m_card = new QuendaSectionCard(QString(), std::nullopt, new QuendaSettingRows({m_versionRow, m_feedbackRow}));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    connect(m_feedbackButton, &QAbstractButton::clicked, this,
            [this, &workspace] { workspace.openURL(AppConfiguration::feedbackURL(m_settings.language())); });
    connect(&settings, &AppSettings::languageChanged, this, &AboutSettingsCard::refreshTexts);
    refreshTexts();
}

void AboutSettingsCard::refreshTexts()
{
    const AppLanguage language = m_settings.language();
    const auto text = [language](const char *key) { return L10n::text(QString::fromLatin1(key), language); };
    m_card->setTitle(text("settings_about"));
    m_versionRow->setLabel(text("version_title"));
    m_feedbackRow->setLabel(text("send_feedback"));
    m_feedbackRow->setValue(text("feedback_footer"));
    static_cast<QuendaButtonLabel *>(m_feedbackButton->label())->setTitle(text("send_feedback"));
    m_feedbackButton->setAccessibleName(text("send_feedback"));
    // The button's title has just changed, so the layout is told to re-measure it.
    m_feedbackButton->updateGeometry();
}

} // namespace pagrex
