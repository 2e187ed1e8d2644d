#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pagrex {

// How a flattened page's picture keeps its colours. The order of allColourModes() is the
// order in which they are offered to the user.
enum class ColourMode {
    // As drawn: colour JPEG, or one grey channel where every pixel is neutral.
    colour,
    // The luminance of the colour-managed page as one grey JPEG channel.
    grey,
    // One bit a pixel, drawn at no less than blackAndWhiteDpi and stored as CCITT Group 4.
    blackAndWhite,
};

inline constexpr std::array<ColourMode, 3> allColourModes()
{
    return {ColourMode::colour, ColourMode::grey, ColourMode::blackAndWhite};
}

// "colour", "grey" and "bw"; fromRawValue accepts exactly these, case-sensitively.
std::string_view rawValue(ColourMode mode);
std::optional<ColourMode> colourModeFromRawValue(std::string_view rawValue);

} // namespace pagrex
