/*
 * Builds the queue page's top band and keeps it in step with the settings store. Each button
 * writes a setting or asks the coordinator for the settings page. The store's change signals then
 * call the matching refresh method, which redraws icons, labels and pressed state from the store,
 * not from the click. The constructor runs all three refreshes once, so the band starts out
 * matching the current settings. A press on the language selector is only passed on as
 * `languageMenuToggleRequested`; opening the menu is left to whoever listens.
 */
#include "WindowToolbar.h"

#include "AppCoordinator.h"
#include "AppSettings.h"
#include "L10n.h"
#include "LanguageChoices.h"
#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/buttons/QuendaIconButton.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageSelector.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>

namespace pagrex {

namespace {

// Height in pixels, applied with `setFixedHeight`, so that layouts neither stretch nor squeeze the
// band.
constexpr int bandHeight = 52;

// The switch covers the three appearance values, so falling out of it is marked unreachable.
PhosphorGlyph appearanceGlyph(AppAppearance appearance)
{
    switch (appearance.value()) {
    case AppAppearance::system: return PhosphorGlyph::circleHalf;
    case AppAppearance::light: return PhosphorGlyph::sun;
    case AppAppearance::dark: return PhosphorGlyph::moon;
    }
    Q_UNREACHABLE();
}

} // namespace

// The appearance icon is kept in its own field so that `refreshAppearance` can swap its glyph
// without rebuilding the button. The selector and buttons start with empty texts, which
// `refreshTexts` fills in at the end of the constructor.
WindowToolbar::WindowToolbar(AppSettings &settings, AppCoordinator &coordinator, QWidget *parent)
    : FilledBand(QuendaTheme::panel(), parent)
    , m_settings(settings)
    , m_title(new QuendaText)
    , m_appearanceIcon(new PhosphorIcon(appearanceGlyph(settings.appearance()), 18))
    , m_appearanceButton(new QuendaIconButton(QString(), m_appearanceIcon))
    , m_languageSelector(new QuendaLanguageSelector(QString(), QString(), QString(), QString()))
    , m_keepOnTopButton(new QuendaIconButton(QString(), new PhosphorIcon(PhosphorGlyph::magnet, 18)))
    , m_settingsButton(new QuendaIconButton(QString(), new PhosphorIcon(PhosphorGlyph::gearSix, 18)))
{
    setObjectName(QStringLiteral("windowToolbar"));
    setFixedHeight(bandHeight);
    m_title->setObjectName(QStringLiteral("queueTitle"));
    m_title->setFont(QuendaFont::system(15, 650));
    m_title->setColor(QuendaTheme::text());
    QuendaAccessibility::setRole(m_title, QAccessible::Heading);
    // A toggle: assistive technology reads whether it is on.
    m_keepOnTopButton->setCheckable(true);
    m_appearanceButton->setObjectName(QStringLiteral("appearanceButton"));
    m_languageSelector->setObjectName(QStringLiteral("languageSelector"));
    m_keepOnTopButton->setObjectName(QStringLiteral("keepOnTopButton"));
    m_settingsButton->setObjectName(QStringLiteral("settingsButton"));

    auto *trayIcon = new PhosphorIcon(PhosphorGlyph::tray, 19);
    trayIcon->setColor(QuendaTheme::information());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(8);
    layout->addWidget(trayIcon, 0, Qt::AlignVCenter);
    layout->addWidget(m_title, 0, Qt::AlignVCenter);
    layout->addSpacing(8);
    layout->addStretch(1);
    layout->addWidget(m_appearanceButton, 0, Qt::AlignVCenter);
    layout->addWidget(m_languageSelector, 0, Qt::AlignVCenter);
    layout->addWidget(m_keepOnTopButton, 0, Qt::AlignVCenter);
    layout->addWidget(m_settingsButton, 0, Qt::AlignVCenter);

    // Only the store is changed here; the icon and label follow once `appearanceChanged` calls
    // `refreshAppearance`.
    connect(m_appearanceButton, &QAbstractButton::clicked, this, [this] { m_settings.cycleAppearance(); });
    connect(m_languageSelector, &QuendaLanguageSelector::toggleRequested, this,
            &WindowToolbar::languageMenuToggleRequested);
    connect(m_languageSelector, &QuendaLanguageSelector::preferenceChanged, this, [this](const QString &code) {
        // A code equal to the current language's code is ignored, so `setLanguage` runs only when
        // the language really changes.
        if (code != LanguageChoices::code(m_settings.language()))
            m_settings.setLanguage(LanguageChoices::languageForCode(code));
    });
    // Flips the stored value. The button's displayed state is then set again from the store by
    // `refreshKeepOnTop` when `keepWindowOnTopChanged` fires.
    connect(m_keepOnTopButton, &QAbstractButton::clicked, this,
            [this] { m_settings.setKeepWindowOnTop(!m_settings.keepWindowOnTop()); });
    // The coordinator is the context object, so this connection goes away with the coordinator
    // itself.
    connect(m_settingsButton, &QAbstractButton::clicked, &coordinator,
            [&coordinator] { coordinator.setPage(AppCoordinator::Page::settings); });

    connect(&settings, &AppSettings::languageChanged, this, &WindowToolbar::refreshTexts);
    connect(&settings, &AppSettings::appearanceChanged, this, &WindowToolbar::refreshAppearance);
    connect(&settings, &AppSettings::keepWindowOnTopChanged, this, &WindowToolbar::refreshKeepOnTop);
    // All three refreshes run once here because the signals above only fire on later changes.
    refreshTexts();
    refreshAppearance();
    refreshKeepOnTop();
}

void WindowToolbar::refreshTexts()
{
    const AppLanguage language = m_settings.language();
    const auto text = [language](const char *key) { return L10n::text(QString::fromLatin1(key), language); };
    m_title->setText(text("queue_title"));
    m_appearanceButton->setHint(text("appearance_cycle_help"));
    // Preference, resolved code and resolved title all come from the one stored language, because
    // the interface is always in one of the two listed choices.
    const QString code = LanguageChoices::code(language);
    m_languageSelector->setPreference(code);
    m_languageSelector->setResolvedCode(code);
    m_languageSelector->setResolvedTitle(LanguageChoices::title(language));
    m_languageSelector->setLabel(text("language_title"));
    m_keepOnTopButton->setLabel(text("keep_on_top"));
    m_keepOnTopButton->setHint(text("keep_on_top_help"));
    m_settingsButton->setLabel(text("settings_title"));
    // The settings button uses the same key for its label and its hint.
    m_settingsButton->setHint(text("settings_title"));
    // The appearance button's label is built from translated words, so a language change must
    // rebuild it as well.
    refreshAppearance();
}

void WindowToolbar::refreshAppearance()
{
    m_appearanceIcon->setGlyph(appearanceGlyph(m_settings.appearance()));
    // Named by the setting it shows; its hint says what a press does.
    const AppLanguage language = m_settings.language();
    // The value's key is "appearance_" followed by the setting's raw value. It is joined to the
    // translated title with ": ", so the label names the setting shown, while the hint set in
    // `refreshTexts` says what a press does.
    m_appearanceButton->setLabel(
        L10n::text(QStringLiteral("appearance_title"), language) + QStringLiteral(": ") +
        L10n::text(QStringLiteral("appearance_") + m_settings.appearance().rawValue(), language));
}

void WindowToolbar::refreshKeepOnTop()
{
    // Both the pressed look and the checked state, which assistive technology reads, are set from
    // the stored value.
    m_keepOnTopButton->setPressed(m_settings.keepWindowOnTop());
    m_keepOnTopButton->setChecked(m_settings.keepWindowOnTop());
}

} // namespace pagrex
