/*
 * Binds a card of two rows to the settings store: an appearance segmented choice and a keep-on-top
 * switch. Both write straight to AppSettings when changed. Changes made in the store come back
 * through refreshValues, and language changes come back through refreshTexts, which also rebuilds
 * the segments. At construction, texts are set before values.
 */
#include "GeneralSettingsCard.h"

#include "AppSettings.h"
#include "L10n.h"
#include "SegmentedChoice.h"

#include <QuendaAppDesignSystem/containers/QuendaSectionCard.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRow.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRows.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSwitch.h>

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pagrex {

GeneralSettingsCard::GeneralSettingsCard(AppSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_appearance(new SegmentedChoice)
    , m_keepOnTop(new QuendaSwitch(QString()))
{
    setObjectName(QStringLiteral("generalSettingsCard"));
    m_appearance->setObjectName(QStringLiteral("appearanceChoice"));
    m_keepOnTop->setObjectName(QStringLiteral("keepOnTopSwitch"));
    // The appearance row takes std::nullopt for its value. The keep-on-top row takes an empty
    // string that refreshTexts later fills with the detail text.
    m_appearanceRow = new QuendaSettingRow(QString(), std::nullopt, m_appearance);
    m_keepOnTopRow = new QuendaSettingRow(QString(), QString(), m_keepOnTop);

    m_card = new QuendaSectionCard(QString(), std::nullopt, new QuendaSettingRows({m_appearanceRow, m_keepOnTopRow}));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    connect(m_appearance, &SegmentedChoice::chosen, this, [this](const QVariant &value) {
        // A raw value that fromRawValue does not recognise yields no value and is ignored, leaving
        // the setting unchanged.
        if (const auto appearance = AppAppearance::fromRawValue(value.toString()))
            m_settings.setAppearance(*appearance);
    });
    connect(m_keepOnTop, &QAbstractButton::toggled, this, [this](bool on) { m_settings.setKeepWindowOnTop(on); });
    connect(&settings, &AppSettings::languageChanged, this, &GeneralSettingsCard::refreshTexts);
    connect(&settings, &AppSettings::appearanceChanged, this, &GeneralSettingsCard::refreshValues);
    connect(&settings, &AppSettings::keepWindowOnTopChanged, this, &GeneralSettingsCard::refreshValues);
    refreshTexts();
    refreshValues();
}

void GeneralSettingsCard::refreshTexts()
{
    const AppLanguage language = m_settings.language();
    const auto text = [language](const char *key) { return L10n::text(QString::fromLatin1(key), language); };
    m_card->setTitle(text("settings_general"));
    m_appearanceRow->setLabel(text("appearance_title"));
    m_keepOnTopRow->setLabel(text("keep_on_top"));
    m_keepOnTopRow->setValue(text("keep_on_top_detail"));
    m_keepOnTop->setAccessibleName(text("keep_on_top"));
    // The segments are rebuilt with the current appearance preselected on each language change.
    // Their raw values come from AppAppearance, so a chosen value converts back through
    // fromRawValue.
    m_appearance->setSegments(
        text("appearance_title"),
        {
            {AppAppearance(AppAppearance::system).rawValue(), text("appearance_system"), std::nullopt, std::nullopt},
            {AppAppearance(AppAppearance::light).rawValue(), text("appearance_light"), std::nullopt, std::nullopt},
            {AppAppearance(AppAppearance::dark).rawValue(), text("appearance_dark"), std::nullopt, std::nullopt},
        },
        m_settings.appearance().rawValue());
}

void GeneralSettingsCard::refreshValues()
{
    m_appearance->setSelection(m_settings.appearance().rawValue());
    // With the switch's signals blocked, setChecked emits no toggled, so syncing from the store
    // does not write the same value back. The blocker lasts to the end of the function.
    const QSignalBlocker blocker(m_keepOnTop);
    m_keepOnTop->setChecked(m_settings.keepWindowOnTop());
}

} // namespace pagrex
