// The transform must give exactly libjpeg's coefficients, so that pictures keep every pixel:
// checked block by block against what libjpeg stores for the same pixels, over contents that
// take every path (flat blocks, edges, noise), sizes that are not whole blocks or units, and
// qualities from tables limited to 8 bits to divisors of 1 and 2.
#include "JPEGTransform.h"
#include "LibjpegReference.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <string>

using pagrex::JPEGComponent;
using pagrex::JPEGTransform::Layout;
using namespace testpictures;

namespace {

// Component count is asserted first so the loop never indexes past the shorter vector. Geometry,
// sampling and tables only raise expectations, but coefficient buffer sizes are asserted: the
// block loop walks ours' grid and reads both vectors with it. The loop stops at the first block
// that differs.
void expectSameComponents(const std::vector<JPEGComponent> &ours, const std::vector<JPEGComponent> &reference)
{
    ASSERT_EQ(ours.size(), reference.size());
    for (std::size_t c = 0; c < ours.size(); ++c) {
        // Each failure below then names the component it came from.
        SCOPED_TRACE("component " + std::to_string(c));
        EXPECT_EQ(ours[c].widthInBlocks, reference[c].widthInBlocks);
        EXPECT_EQ(ours[c].heightInBlocks, reference[c].heightInBlocks);
        EXPECT_EQ(ours[c].horizontalSampling, reference[c].horizontalSampling);
        EXPECT_EQ(ours[c].verticalSampling, reference[c].verticalSampling);
        EXPECT_EQ(ours[c].quantization, reference[c].quantization);
        ASSERT_EQ(ours[c].coefficients.size(), reference[c].coefficients.size());
        for (int row = 0; row < ours[c].gridHeight(); ++row) {
            for (int column = 0; column < ours[c].gridWidth(); ++column) {
                // The 64 values are copied into vectors so that one ASSERT_EQ compares the whole
                // block and prints both blocks when they differ.
                const std::vector<std::int16_t> a(ours[c].block(row, column), ours[c].block(row, column) + 64);
                const std::vector<std::int16_t> b(reference[c].block(row, column),
                                                  reference[c].block(row, column) + 64);
                ASSERT_EQ(a, b) << "block row " << row << ", column " << column;
            }
        }
    }
}

} // namespace

TEST(JPEGTransform, GivesLibjpegsCoefficients)
{
    struct Size
    {
        int width, height;
    };
    // 1x1 is smaller than a block, 8x8 is exactly one block, 16x16 is one 2x2 unit, and 9x17,
    // 15x15, 33x7 and 17x31 leave partial blocks at the right or bottom edge. 250x130 gives many
    // blocks of each kind.
    const Size sizes[] = {{1, 1}, {8, 8}, {9, 17}, {15, 15}, {16, 16}, {33, 7}, {17, 31}, {250, 130}};
    const Content contents[] = {Content::white, Content::stripes, Content::gradient, Content::noise, Content::page};
    for (const Size size : sizes) {
        for (const Content content : contents) {
            for (const bool colour : {false, true}) {
                // When colour is false the picture is asked for as grey, yet it is still run
                // through all three layouts.
                const std::vector<unsigned char> pixels = picture(content, size.width, size.height, !colour).rgb;
                // Grey pictures are also made from pixels a little off neutral.
                for (const Layout layout : {Layout::grey, Layout::halfResolution, Layout::fullResolution}) {
                    // The qualities span the lowest (largest divisors) to 100, the highest.
                    for (const int quality : {10, 65, 80, 92, 100}) {
                        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " content " +
                                     std::to_string(int(content)) + (colour ? " colour" : " neutral") + " layout " +
                                     std::to_string(int(layout)) + " quality " + std::to_string(quality));
                        // The stride is width * 3, the packed row spacing that encode also assumes
                        // for the same bytes.
                        const auto ours = pagrex::JPEGTransform::transform(pixels.data(), size.width, size.height,
                                                                           size.width * 3, quality, layout);
                        // The reference has libjpeg encode the same pixels and then reads back the
                        // quantized blocks and tables stored in that file.
                        expectSameComponents(ours, libjpegreference::coefficients(libjpegreference::encode(
                                                       pixels, size.width, size.height, quality, layout)));
                    }
                }
            }
        }
    }
}

// Each padded row is 21 * 3 = 63 pixel bytes plus 5 bytes of 0x7f, so 68 bytes apart. The result
// must equal the packed run, which only holds if rows are found by the stride and the padding is
// never read.
TEST(JPEGTransform, ReadsRowsAStrideApart)
{
    // 21 and 19 are multiples of neither 8 nor 16, so edge handling is exercised along with the
    // stride.
    const int width = 21, height = 19, stride = width * 3 + 5;
    const std::vector<unsigned char> packed = picture(Content::gradient, width, height, false).rgb;
    std::vector<unsigned char> padded(std::size_t(stride) * height, 0x7f);
    for (int y = 0; y < height; ++y)
        std::copy_n(&packed[std::size_t(y) * width * 3], width * 3, &padded[std::size_t(y) * stride]);
    for (const Layout layout : {Layout::grey, Layout::halfResolution, Layout::fullResolution}) {
        // Both sides here come from our transform, so libjpeg plays no part in this check.
        expectSameComponents(pagrex::JPEGTransform::transform(padded.data(), width, height, stride, 80, layout),
                             pagrex::JPEGTransform::transform(packed.data(), width, height, width * 3, 80, layout));
    }
}
