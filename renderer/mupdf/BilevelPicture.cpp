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
    // Each column's sum over the rows of the square around the current row, and their running
    // sums along the row: a square's sum is then one difference.
    std::vector<std::uint32_t> columnSums(columns, 0);
    std::vector<std::uint64_t> runningSums(columns + 1, 0);
    const auto rowAt = [&](int y) { return &luminance[std::size_t(y) * columns]; };
    for (int y = 0; y < std::min(radius, height); ++y) {
        for (std::size_t x = 0; x < columns; ++x)
            columnSums[x] += rowAt(y)[x];
    }
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) {
            const unsigned char *entering = rowAt(y + radius);
            for (std::size_t x = 0; x < columns; ++x)
                columnSums[x] += entering[x];
        }
        if (y - radius - 1 >= 0) {
            const unsigned char *leaving = rowAt(y - radius - 1);
            for (std::size_t x = 0; x < columns; ++x)
                columnSums[x] -= leaving[x];
        }
        for (std::size_t x = 0; x < columns; ++x)
            runningSums[x + 1] = runningSums[x] + columnSums[x];
        const std::uint64_t rows = std::uint64_t(std::min(height - 1, y + radius) - std::max(0, y - radius) + 1);
        const unsigned char *row = rowAt(y);
        unsigned char *out = &bits[std::size_t(y) * rowBytes];
        for (int x = 0; x < width; ++x) {
            const int level = row[x];
            // Paper: no square is light enough around it for the pixel to stand out.
            if (level + contrastLevels >= 255)
                continue;
            bool ink = level < darkLevel;
            if (!ink) {
                const int first = std::max(0, x - radius), last = std::min(width - 1, x + radius);
                const std::uint64_t sum = runningSums[std::size_t(last) + 1] - runningSums[std::size_t(first)];
                ink = std::uint64_t(level + contrastLevels) * rows * std::uint64_t(last - first + 1) < sum;
            }
            if (ink)
                out[x / 8] &= static_cast<unsigned char>(~(0x80u >> (x % 8)));
        }
    }
    return bits;
}

} // namespace pagrex::BilevelPicture
