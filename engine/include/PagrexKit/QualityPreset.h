#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace pagrex {

// The resolution and JPEG quality of a flattening. The order of allCases() is
// the order in which presets are offered to the user. Nothing here throws.
class QualityPreset
{
public:
    enum Case { high, balanced, compact };

    constexpr QualityPreset(Case value)
        : m_case(value)
    {}

    // Accepts exactly "high", "balanced" and "compact", case-sensitively.
    static std::optional<QualityPreset> fromRawValue(std::string_view rawValue);
    static constexpr std::array<QualityPreset, 3> allCases() { return {high, balanced, compact}; }

    constexpr Case value() const { return m_case; }
    std::string_view rawValue() const;
    std::string_view id() const { return rawValue(); }
    // Render resolution in dots per inch.
    int dpi() const;
    // Lossy JPEG quality from 0 to 1.
    double jpegCompressionQuality() const;

    friend constexpr bool operator==(QualityPreset, QualityPreset) = default;

private:
    Case m_case;
};

} // namespace pagrex

template <> struct std::hash<pagrex::QualityPreset>
{
    std::size_t operator()(pagrex::QualityPreset preset) const noexcept { return std::hash<int>()(preset.value()); }
};
