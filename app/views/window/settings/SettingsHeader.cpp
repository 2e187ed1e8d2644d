/*
 * Builds the settings page's top band and keeps its texts in the interface language. The
 * constructor lays out the back button beside a two-line title block. refreshTexts fills every
 * label from the settings' language; it runs once at the end of the constructor and again on each
 * languageChanged, so no other code sets these texts.
 */
#include "SettingsHeader.h"

#include "AppCoordinator.h"
#include "AppSettings.h"
#include "L10n.h"
#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/buttons/QuendaIconButton.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pagrex {

SettingsHeader::SettingsHeader(AppSettings &settings, AppCoordinator &coordinator, QWidget *parent)
    : FilledBand(QuendaTheme::panel(), parent)
    , m_settings(settings)
    , m_backButton(new QuendaIconButton(QString(), new PhosphorIcon(PhosphorGlyph::caretLeft, 16)))
    , m_title(new QuendaText)
    , m_subtitle(new QuendaText)
{
    setObjectName(QStringLiteral("settingsHeader"));
    setFixedHeight(QuendaMetrics::pageHeaderHeight);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_title->setObjectName(QStringLiteral("settingsTitle"));
    m_subtitle->setObjectName(QStringLiteral("settingsSubtitle"));
    m_title->setFont(QuendaFont::system(14, 650));
    m_title->setColor(QuendaTheme::text());
    // The heading role lets assistive technology reach the page's title directly.
    QuendaAccessibility::setRole(m_title, QAccessible::Heading);
    m_subtitle->setFont(QuendaFont::system(11, 400));
    m_subtitle->setColor(QuendaTheme::muted());

    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(8);
    layout->addWidget(m_backButton, 0, Qt::AlignVCenter);
    // The title block keeps its own height, centred in the band.
    layout->addLayout(titles);
    layout->setAlignment(titles, Qt::AlignVCenter);
    // The stretch takes the spare width, keeping the button and the titles at the left.
    layout->addStretch(1);

    // With the coordinator as the connection's context, the connection ends if the coordinator is
    // destroyed first.
    connect(m_backButton, &QAbstractButton::clicked, &coordinator,
            [&coordinator] { coordinator.setPage(AppCoordinator::Page::queue); });
    connect(&settings, &AppSettings::languageChanged, this, &SettingsHeader::refreshTexts);
    refreshTexts();
}

void SettingsHeader::refreshTexts()
{
    const AppLanguage language = m_settings.language();
    const QString back = L10n::text(QStringLiteral("back_to_queue"), language);
    m_backButton->setLabel(back);
    // The button is built with an empty label; here both its label and its hint get the localized
    // text.
    m_backButton->setHint(back);
    m_title->setText(L10n::text(QStringLiteral("settings_title"), language));
    m_subtitle->setText(L10n::text(QStringLiteral("settings_subtitle"), language));
}

} // namespace pagrex
