/*
 * Gives each preset its stored name, resolution and JPEG quality; fromRawValue tries every preset
 * from allCases and gives nothing for an unknown name.
 */
#include "QualityPreset.h"

namespace pagrex {

std::optional<QualityPreset> QualityPreset::fromRawValue(std::string_view rawValue)
{
    for (QualityPreset preset : allCases()) {
        if (preset.rawValue() == rawValue)
            return preset;
    }
    return std::nullopt;
}

std::string_view QualityPreset::rawValue() const
{
    switch (m_case) {
    case high: return "high";
    case balanced: return "balanced";
    case compact: return "compact";
    }
    return {};
}

int QualityPreset::dpi() const
{
    switch (m_case) {
    case high: return 300;
    case balanced: return 200;
    case compact: return 150;
    }
    return 0;
}

double QualityPreset::jpegCompressionQuality() const
{
    switch (m_case) {
    // These fractions become the qualities 92, 80 and 65 in OutputSettings::from.
    case high: return 0.92;
    case balanced: return 0.80;
    case compact: return 0.65;
    }
    return 0;
}

} // namespace pagrex
