/*
 * Keeps the three interface preferences in memory, loads them once from the per-user defaults
 * store, and writes each change back. Every setter updates the member first, then saves, then
 * emits, so a slot that reads the getter already sees the new value. Appearance and language are
 * stored as their raw text, and keep-on-top as a JSON boolean.
 */
#include "AppSettings.h"

#include "DefaultsStore.h"

#include <QSettings>

namespace pagrex {

namespace {

const QString appearanceKey = QStringLiteral("PagrexAppearance");
const QString languageKey = QStringLiteral("PagrexLanguage");
const QString keepWindowOnTopKey = QStringLiteral("PagrexKeepWindowOnTop");

} // namespace

AppSettings &AppSettings::shared()
{
    // Built on the first call, and that call also opens the standard store.
    static AppSettings settings(DefaultsStore::standard());
    return settings;
}

AppSettings::AppSettings(QSettings &defaults)
    : m_defaults(defaults)
{
    // A missing key, a non-text value and unknown text all fall back. For example, a stored "Dark"
    // is rejected because matching is case-sensitive.
    m_appearance = AppAppearance::fromRawValue(DefaultsStore::text(defaults, appearanceKey).value_or(QString()))
                       .value_or(AppAppearance::system);
    m_language = AppLanguage::fromRawValue(DefaultsStore::text(defaults, languageKey).value_or(QString()))
                     .value_or(AppLanguage::english);
    const QVariant keepOnTop = defaults.value(keepWindowOnTopKey);
    // Only a real boolean counts: the text "false" or a number leaves the default true.
    m_keepWindowOnTop = keepOnTop.typeId() == QMetaType::Bool ? keepOnTop.toBool() : true;
}

void AppSettings::setAppearance(AppAppearance appearance)
{
    m_appearance = appearance;
    DefaultsStore::write(m_defaults, appearanceKey, appearance.rawValue());
    emit appearanceChanged();
}

void AppSettings::setLanguage(AppLanguage language)
{
    m_language = language;
    DefaultsStore::write(m_defaults, languageKey, language.rawValue());
    emit languageChanged();
}

void AppSettings::setKeepWindowOnTop(bool keepWindowOnTop)
{
    m_keepWindowOnTop = keepWindowOnTop;
    DefaultsStore::write(m_defaults, keepWindowOnTopKey, keepWindowOnTop);
    emit keepWindowOnTopChanged();
}

void AppSettings::cycleAppearance()
{
    setAppearance(m_appearance.next());
}

} // namespace pagrex
