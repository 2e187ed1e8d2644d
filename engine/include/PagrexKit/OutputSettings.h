#pragma once

#include "ColourMode.h"
#include "PageSelection.h"
#include "QualityPreset.h"

namespace pagrex {

// Everything that shapes a flattened file beyond its source: the resolution, the JPEG quality,
// the colour mode and the pages kept. A preset gives today's output: its resolution and
// quality, colour, every page.
struct OutputSettings
{
    static constexpr int minimumDpi = 72;
    static constexpr int maximumDpi = 600;
    // Black and white is drawn at no less than this: one bit a pixel needs the pixels that
    // grey levels would otherwise give a thin stroke's edges.
    static constexpr int blackAndWhiteDpi = 300;
    static constexpr int minimumJPEGQuality = 1;
    static constexpr int maximumJPEGQuality = 100;

    int dpi = 200;
    int jpegQuality = 80; // 1 to 100
    ColourMode colourMode = ColourMode::colour;
    PageSelection pages;

    static OutputSettings from(QualityPreset preset);

    // The resolution pages are drawn at: dpi, raised to blackAndWhiteDpi in black and white.
    int renderDpi() const;
    // Whether dpi and jpegQuality lie within their limits.
    bool isValid() const;

    friend bool operator==(const OutputSettings &, const OutputSettings &) = default;
};

} // namespace pagrex
