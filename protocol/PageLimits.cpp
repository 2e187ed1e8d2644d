/*
 * Turns a page's size in units into the bitmap both processes agree on, and bounds the bytes a
 * picture of that bitmap may take. pageBitmapSize applies the pixel and side limits, and the two
 * byte limits are computed from the size it returns.
 */
#include "PageLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pagrex {

bool canWritePageSize(double width, double height)
{
    // The check is made on the values as they would be written, after rounding to single
    // precision.
    const float writtenWidth = float(width);
    const float writtenHeight = float(height);
    const float smallest = std::numeric_limits<float>::min();
    return std::isfinite(writtenWidth) && std::isfinite(writtenHeight) && writtenWidth >= smallest &&
           writtenHeight >= smallest;
}

std::optional<BitmapSize> pageBitmapSize(double widthUnits, double heightUnits, int dpi)
{
    const double scale = pixelsPerUnit(dpi);
    const double widthPixels = widthUnits * scale;
    const double heightPixels = heightUnits * scale;
    const double limit = double(maximumPixelsPerPage);
    // Checking the doubles before the cast keeps the conversion to long long in range; NaN and
    // infinity fail isfinite.
    if (!std::isfinite(widthPixels) || !std::isfinite(heightPixels) || widthPixels > limit || heightPixels > limit)
        return std::nullopt;

    // A zero or negative size still gives 1 pixel. For example, 612 units at 300 dpi give exactly
    // 2550, so the side is 2550 pixels.
    const long long width = std::max(1LL, static_cast<long long>(std::ceil(widthPixels)));
    const long long height = std::max(1LL, static_cast<long long>(std::ceil(heightPixels)));
    // The division does the same test as width * height > maximum. For example, 8000 x 4001 is
    // refused, since 32,000,000 / 4001 is 7998.
    if (height > maximumPixelsPerPage || width > maximumPixelsPerPage / height)
        return std::nullopt;
    // A long narrow page can be within the pixel limit and still not fit in a JPEG.
    if (width > largestPageSide || height > largestPageSide)
        return std::nullopt;
    return BitmapSize{static_cast<int>(width), static_cast<int>(height)};
}

std::uint64_t largestJPEGBytes(BitmapSize size)
{
    constexpr std::uint64_t bytesPerPixel = 3;
    constexpr std::uint64_t markersAndTables = 64 << 10;
    // A side of 1001 is padded to 1008.
    const auto padded = [](int side) { return (std::uint64_t(side) + 15) / 16 * 16; };
    // For example, 100 x 100 gives 112 * 112 * 3 + 65536 = 103168 bytes.
    return padded(size.width) * padded(size.height) * bytesPerPixel + markersAndTables;
}

std::uint64_t largestFaxBytes(BitmapSize size)
{
    constexpr std::uint64_t bytesPerRow = 4;
    constexpr std::uint64_t endAndSlack = 64 << 10;
    // For example, 100 x 10 gives 1000 + 40 + 65536 = 66576 bytes.
    return std::uint64_t(size.width) * std::uint64_t(size.height) + std::uint64_t(size.height) * bytesPerRow +
           endAndSlack;
}

} // namespace pagrex
