#include "BilevelPicture.h"

#include "JPEGSamples.h"

#include <algorithm>
#include <cstdint>

namespace pagrex::BilevelPicture {

namespace {

// Half the side of the square a pixel is compared with: about 1.25 mm, at least 4 pixels.
int radiusAt(int dpi)
{
    return std::max(4, dpi / 20);
}

} // namespace

std::vector<unsigned char> thresholded(const unsigned char *rgb, int width, int height, int stride, int dpi)
{
    const std::size_t columns = std::size_t(width);
    std::vector<unsigned char> luminance(columns * std::size_t(height));
    for (int y = 0; y < height; ++y)
        JPEGSamples::luminance(rgb + std::size_t(y) * std::size_t(stride), width, &luminance[std::size_t(y) * columns]);

    const std::size_t rowBytes = (columns + 7) / 8;
    std::vector<unsigned char> bits(rowBytes * std::size_t(height), 0xFF);
    const int radius = radiusAt(dpi);
    // Each column's sum over the rows of the square around the current row.
    std::vector<std::uint32_t> columnSums(columns, 0);
    const auto addRow = [&](int y, int sign) {
        const unsigned char *row = &luminance[std::size_t(y) * columns];
        for (std::size_t x = 0; x < columns; ++x)
            columnSums[x] += std::uint32_t(sign * row[x]);
    };
    for (int y = 0; y < std::min(radius, height); ++y)
        addRow(y, 1);
    for (int y = 0; y < height; ++y) {
        if (y + radius < height)
            addRow(y + radius, 1);
        if (y - radius - 1 >= 0)
            addRow(y - radius - 1, -1);
        const std::uint64_t rows = std::uint64_t(std::min(height - 1, y + radius) - std::max(0, y - radius) + 1);
        const unsigned char *row = &luminance[std::size_t(y) * columns];
        unsigned char *out = &bits[std::size_t(y) * rowBytes];
        std::uint64_t sum = 0; // of the square's columns
        for (int x = 0; x < std::min(radius, width); ++x)
            sum += columnSums[std::size_t(x)];
        for (int x = 0; x < width; ++x) {
            if (x + radius < width)
                sum += columnSums[std::size_t(x + radius)];
            if (x - radius - 1 >= 0)
                sum -= columnSums[std::size_t(x - radius - 1)];
            const std::uint64_t count =
                rows * std::uint64_t(std::min(width - 1, x + radius) - std::max(0, x - radius) + 1);
            const int level = row[x];
            if (level < darkLevel || std::uint64_t(level + contrastLevels) * count < sum)
                out[x / 8] &= static_cast<unsigned char>(~(0x80u >> (x % 8)));
        }
    }
    return bits;
}

} // namespace pagrex::BilevelPicture
