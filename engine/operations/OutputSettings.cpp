/*
 * Builds settings from a preset, checks their ranges and gives the resolution actually rendered.
 */
#include "OutputSettings.h"

#include <algorithm>
#include <cmath>

namespace pagrex {

OutputSettings OutputSettings::from(QualityPreset preset)
{
    // A quality of 0.92 becomes 92 by rounding to the nearest integer.
    return OutputSettings{preset.dpi(), int(std::lround(preset.jpegCompressionQuality() * 100)), ColourMode::colour,
                          PageSelection()};
}

int OutputSettings::renderDpi() const
{
    // Black and white is drawn at no less than blackAndWhiteDpi, and higher when dpi asks for
    // more.
    return colourMode == ColourMode::blackAndWhite ? std::max(dpi, blackAndWhiteDpi) : dpi;
}

bool OutputSettings::isValid() const
{
    return dpi >= minimumDpi && dpi <= maximumDpi && jpegQuality >= minimumJPEGQuality &&
           jpegQuality <= maximumJPEGQuality;
}

} // namespace pagrex
