/*
 * Builds the localized titles and details of quality presets and colour modes. Each key joins a
 * fixed prefix to the option's raw value, which is read as Latin-1.
 */
#include "QualityTexts.h"

#include "L10n.h"

namespace pagrex::QualityTexts {

QString rawValue(QualityPreset preset)
{
    const std::string_view raw = preset.rawValue();
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

QString title(QualityPreset preset, AppLanguage language)
{
    // A preset whose raw value is v is looked up under "quality_v". Its detail uses the key
    // "quality_detail_v".
    return L10n::text(QStringLiteral("quality_") + rawValue(preset), language);
}

QString detail(QualityPreset preset, AppLanguage language)
{
    return L10n::text(QStringLiteral("quality_detail_") + rawValue(preset), language);
}

QString rawValue(ColourMode mode)
{
    // Qualified so that the call reaches pagrex's rawValue for the mode and not this same
    // overload.
    const std::string_view raw = pagrex::rawValue(mode);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

QString title(ColourMode mode, AppLanguage language)
{
    return L10n::text(QStringLiteral("colour_mode_") + QualityTexts::rawValue(mode), language);
}

QString detail(ColourMode mode, AppLanguage language)
{
    return L10n::text(QStringLiteral("colour_mode_detail_") + QualityTexts::rawValue(mode), language);
}

} // namespace pagrex::QualityTexts
