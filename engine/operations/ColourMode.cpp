/*
 * Maps each colour mode to its stored text and back; the reverse search tries every mode from
 * allColourModes and gives nothing for unknown text.
 */
#include "ColourMode.h"

namespace pagrex {

std::string_view rawValue(ColourMode mode)
{
    switch (mode) {
    case ColourMode::colour: return "colour";
    case ColourMode::grey: return "grey";
    case ColourMode::blackAndWhite: return "bw";
    }
    return {};
}

std::optional<ColourMode> colourModeFromRawValue(std::string_view text)
{
    for (ColourMode mode : allColourModes()) {
        if (rawValue(mode) == text)
            return mode;
    }
    return std::nullopt;
}

} // namespace pagrex
