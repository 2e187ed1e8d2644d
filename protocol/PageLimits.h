#pragma once

#include <chrono>
#include <cmath>

// The limits both processes hold a page to: the renderer refuses to draw beyond them, and the
// engine refuses what comes back beyond them.
namespace pagrex {

// Largest number of pixels of one page's bitmap.
inline constexpr long long maximumPixelsPerPage = 32'000'000;

// The longest side, in pixels, of a page's picture: libjpeg's JPEG_MAX_DIMENSION, a little
// under the 65,535 of the format's 16-bit fields.
inline constexpr int largestPageSide = 65500;

// Whether a page of width x height units can be written into the output: numbers are written
// as the shortest text that reads back as the same single-precision value (the precision of
// PDF readers), so a size is writable when it is positive and finite at that precision.
inline bool canWritePageSize(double width, double height)
{
    const float writtenWidth = float(width);
    const float writtenHeight = float(height);
    return std::isfinite(writtenWidth) && std::isfinite(writtenHeight) && writtenWidth > 0 && writtenHeight > 0;
}

// How often a thread waiting for the other side's work asks whether it should stop that work.
inline constexpr std::chrono::milliseconds waitingPollInterval{50};

} // namespace pagrex
