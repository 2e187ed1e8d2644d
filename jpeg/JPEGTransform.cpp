// The arithmetic follows libjpeg-turbo's (jccolor.c, jcsample.c, jfdctfst.c, jcdctmgr.c), which
// is based in part on the work of the Independent JPEG Group; each step must give the same
// numbers, down to the rounding.
#include "JPEGTransform.h"

#include "JPEGBlock.h"
#include "JPEGSamples.h"
#include "JPEGZigzag.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace pagrex::JPEGTransform {

namespace {

constexpr unsigned luminanceBase[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                        14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                        18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                        49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr unsigned chrominanceBase[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                          24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                          99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                          99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// The standard tables scaled to a quality, as libjpeg's jpeg_set_quality does (limited to
// 8-bit values), in row-major order.
std::array<std::uint16_t, 64> quantization(const unsigned *base, int quality)
{
    // Quality is clamped to 1 to 100 first, so 0 or 150 behave as 1 or 100, and the division by
    // quality below never sees zero.
    quality = std::clamp(quality, 1, 100);
    // The scale is a percentage of the base table. At quality 75 it is 200 - 150 = 50, so a base
    // of 16 becomes (16 * 50 + 50) / 100 = 8. At quality 10 it is 5000 / 10 = 500, and 16 becomes
    // 80.
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    std::array<std::uint16_t, 64> values{};
    for (int i = 0; i < 64; ++i)
        values[i] = std::uint16_t(std::clamp<unsigned>((base[i] * unsigned(scale) + 50) / 100, 1, 255));
    return values;
}

// The component's quantization is stored in zigzag order, k-th entry = table[naturalOrder[k]],
// while the table passed in is row-major.
JPEGComponent component(int widthInBlocks, int heightInBlocks, int sampling, const std::array<std::uint16_t, 64> &table)
{
    JPEGComponent result;
    result.widthInBlocks = widthInBlocks;
    result.heightInBlocks = heightInBlocks;
    result.horizontalSampling = result.verticalSampling = sampling;
    for (int k = 0; k < 64; ++k)
        result.quantization[k] = table[naturalOrder[k]];
    // Coefficients are sized for the full gridWidth() x gridHeight() grid of 64-value blocks, and
    // block(row, column) addresses into it.
    result.coefficients.resize(std::size_t(result.gridWidth()) * result.gridHeight() * 64);
    return result;
}

// The block rows of one stripe of a component's samples (rows of `width` samples).
void transformRows(const unsigned char *samples, int width, int firstBlockRow, int blockRows, const JPEGBlock &block,
                   JPEGComponent &target)
{
    // The stripe may ask for more block rows than remain. At height 20, heightInBlocks is 3, and
    // unit row 1 asks for rows 2 and 3, so only row 2 is transformed.
    const int lastRow = std::min(firstBlockRow + blockRows, target.heightInBlocks);
    for (int blockRow = firstBlockRow; blockRow < lastRow; ++blockRow) {
        // The samples buffer starts at firstBlockRow, so offsets are relative to it; each block
        // row spans 8 sample rows of `width`.
        const unsigned char *rowSamples = samples + std::ptrdiff_t(blockRow - firstBlockRow) * 8 * width;
        for (int column = 0; column < target.widthInBlocks; ++column)
            block.transform(rowSamples + column * 8, width, target.block(blockRow, column));
    }
}

// The blocks that only complete a sampling unit: no AC, and the DC of the block before them
// (to the left; below the picture, the last block of the unit above), which costs nothing to
// code.
void fillPadding(JPEGComponent &target)
{
    auto fill = [](std::int16_t *block, std::int16_t dc) {
        block[0] = dc;
        std::fill(block + 1, block + 64, std::int16_t(0));
    };
    for (int row = 0; row < target.heightInBlocks; ++row) {
        // Columns past the picture copy the DC of the row's last real block, so in coding order
        // each one repeats its predecessor. Both loops write only DC and zeros.
        for (int column = target.widthInBlocks; column < target.gridWidth(); ++column)
            fill(target.block(row, column), target.block(row, target.widthInBlocks - 1)[0]);
    }
    const int unit = target.horizontalSampling;
    // This runs after the column padding, so the last real row's padded columns already hold a DC
    // when the rows below read them.
    for (int row = target.heightInBlocks; row < target.gridHeight(); ++row) {
        for (int column = 0; column < target.gridWidth(); ++column)
            fill(target.block(row, column), target.block(row - 1, column / unit * unit + unit - 1)[0]);
    }
}

// Rows of the picture as the transform reads them: sample rows are padded to paddedWidth (whole
// sampling units) by repeating the last column, and rows below the picture repeat its last row.
struct SourceRows
{
    const unsigned char *pixels;
    int width;
    int height;
    int stride;
    int paddedWidth;

    // Rows at or past height clamp to the last row, so block rows below the picture repeat it.
    // height must be at least 1.
    const unsigned char *row(int y) const { return pixels + std::ptrdiff_t(std::min(y, height - 1)) * stride; }
    // The row must have room for paddedWidth samples and width must be at least 1. The last real
    // sample fills the rest.
    void pad(unsigned char *samples) const { std::fill(samples + width, samples + paddedWidth, samples[width - 1]); }
};

// Grey, or colour at full resolution: every component has a block for each 8 x 8 pixels.
std::vector<JPEGComponent> unsampled(const SourceRows &source, const std::array<std::uint16_t, 64> &luminanceTable,
                                     const std::array<std::uint16_t, 64> *chrominanceTable)
{
    const int widthInBlocks = (source.width + 7) / 8, heightInBlocks = (source.height + 7) / 8;
    const JPEGBlock luminance(luminanceTable);
    std::vector<JPEGComponent> components;
    components.push_back(component(widthInBlocks, heightInBlocks, 1, luminanceTable));
    std::optional<JPEGBlock> chrominance;
    if (chrominanceTable) {
        chrominance.emplace(*chrominanceTable);
        for (int chroma = 0; chroma < 2; ++chroma)
            components.push_back(component(widthInBlocks, heightInBlocks, 1, *chrominanceTable));
    }
    const std::size_t rowSize = std::size_t(source.paddedWidth);
    // The buffers hold one block row, 8 sample rows of paddedWidth. Cb and Cr stay empty for grey.
    std::vector<unsigned char> y(rowSize * 8), cb(chrominance ? y.size() : 0), cr(cb.size());
    for (int blockRow = 0; blockRow < heightInBlocks; ++blockRow) {
        for (int row = 0; row < 8; ++row) {
            const std::size_t offset = std::size_t(row) * rowSize;
            const unsigned char *rgb = source.row(blockRow * 8 + row);
            if (!chrominance) {
                JPEGSamples::luminance(rgb, source.width, &y[offset]);
                source.pad(&y[offset]);
                continue;
            }
            JPEGSamples::yCbCr(rgb, source.width, &y[offset], &cb[offset], &cr[offset]);
            source.pad(&y[offset]);
            source.pad(&cb[offset]);
            source.pad(&cr[offset]);
        }
        // Each pass holds exactly one block row, so the stripe starts at blockRow and covers one
        // row.
        transformRows(y.data(), source.paddedWidth, blockRow, 1, luminance, components[0]);
        if (chrominance) {
            transformRows(cb.data(), source.paddedWidth, blockRow, 1, *chrominance, components[1]);
            transformRows(cr.data(), source.paddedWidth, blockRow, 1, *chrominance, components[2]);
        }
    }
    return components;
}

// Colour with Cb and Cr averaged over 2 x 2 pixels: a sampling unit is 16 x 16 pixels.
std::vector<JPEGComponent> halfResolution(const SourceRows &source, const std::array<std::uint16_t, 64> &luminanceTable,
                                          const std::array<std::uint16_t, 64> &chrominanceTable)
{
    const JPEGBlock luminance(luminanceTable);
    const JPEGBlock chrominance(chrominanceTable);
    const int width = source.width, height = source.height, paddedWidth = source.paddedWidth;
    // Chroma sizes round up: a width of 33 gives 17 chroma columns.
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    const int chromaBlocksWide = (chromaWidth + 7) / 8, chromaBlocksHigh = (chromaHeight + 7) / 8;
    std::vector<JPEGComponent> components;
    components.push_back(component((width + 7) / 8, (height + 7) / 8, 2, luminanceTable));
    for (int chroma = 0; chroma < 2; ++chroma)
        components.push_back(component(chromaBlocksWide, chromaBlocksHigh, 1, chrominanceTable));
    // paddedWidth is a multiple of 16, so halfWidth is a multiple of 8. Width 33 pads to 48,
    // giving halfWidth 24: three chroma blocks, matching (17 + 7) / 8.
    const int halfWidth = paddedWidth / 2;
    std::vector<unsigned char> y(std::size_t(paddedWidth) * 16), cb(y.size()), cr(y.size());
    std::vector<unsigned char> cbHalf(std::size_t(halfWidth) * 8), crHalf(cbHalf.size());
    // One pass per 16-row sampling unit. The last unit may start inside the picture and reach past
    // it.
    for (int unitRow = 0; unitRow * 16 < height; ++unitRow) {
        for (int row = 0; row < 16; ++row) {
            const std::size_t offset = std::size_t(row) * paddedWidth;
            JPEGSamples::yCbCr(source.row(unitRow * 16 + row), width, &y[offset], &cb[offset], &cr[offset]);
            source.pad(&y[offset]);
            source.pad(&cb[offset]);
            source.pad(&cr[offset]);
        }
        // Chroma rows below the picture's last repeat it.
        const int lastRow = chromaHeight - 1 - unitRow * 8;
        for (int row = 0; row < 8; ++row) {
            for (auto [full, half] : {std::pair{&cb, &cbHalf}, std::pair{&cr, &crHalf}}) {
                unsigned char *out = &(*half)[std::size_t(row) * halfWidth];
                if (row > lastRow) {
                    // Row lastRow was written earlier in this loop, because rows run in order and
                    // row > lastRow.
                    std::memcpy(out, &(*half)[std::size_t(lastRow) * halfWidth], std::size_t(halfWidth));
                    continue;
                }
                const unsigned char *top = &(*full)[std::size_t(2 * row) * paddedWidth];
                // Each half row averages full rows 2 * row and 2 * row + 1.
                JPEGSamples::downsample(top, top + paddedWidth, halfWidth, out);
            }
        }
        // Two luminance block rows belong to each unit. Chroma has one block row per unit.
        transformRows(y.data(), paddedWidth, unitRow * 2, 2, luminance, components[0]);
        transformRows(cbHalf.data(), halfWidth, unitRow, 1, chrominance, components[1]);
        transformRows(crHalf.data(), halfWidth, unitRow, 1, chrominance, components[2]);
    }
    // Only the luminance gets DC padding here.
    fillPadding(components[0]);
    return components;
}

} // namespace

std::vector<JPEGComponent> transform(const unsigned char *pixels, int width, int height, int stride, int quality,
                                     Layout layout)
{
    const std::array<std::uint16_t, 64> luminanceTable = quantization(luminanceBase, quality);
    const std::array<std::uint16_t, 64> chrominanceTable = quantization(chrominanceBase, quality);
    const int unit = layout == Layout::halfResolution ? 16 : 8;
    // Rows pad to whole sampling units: width 33 becomes 48 at half resolution and 40 otherwise.
    const SourceRows source{pixels, width, height, stride, (width + unit - 1) / unit * unit};
    switch (layout) {
    case Layout::grey: return unsampled(source, luminanceTable, nullptr);
    case Layout::fullResolution: return unsampled(source, luminanceTable, &chrominanceTable);
    // Half resolution leaves the switch and is handled by the call below.
    case Layout::halfResolution: break;
    }
    return halfResolution(source, luminanceTable, chrominanceTable);
}

} // namespace pagrex::JPEGTransform
