// The grey check reads rows sixteen pixels at a time: one pixel off neutral must be found
// wherever it sits (in a block, at a block's edge, in the row's tail), in whichever channel, and
// the bytes a row's stride adds past its pixels must not count.
#include "NeutralPixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rows
{
    int width;
    int stride;
    std::vector<unsigned char> bytes;
};

// Two rows of mid grey; the padding past each row's pixels is saturated red.
Rows greyRows(int width)
{
    const int stride = 3 * width + 5;
    Rows rows{width, stride, std::vector<unsigned char>(std::size_t(stride) * 2, 128)};
    for (int y = 0; y < 2; ++y) {
        for (int x = 3 * width; x < stride; ++x)
            rows.bytes[std::size_t(y) * stride + x] = (x - 3 * width) % 3 == 0 ? 255 : 0;
    }
    return rows;
}

} // namespace

TEST(NeutralPixels, findsOnePixelOffNeutralWhereverItIs)
{
    // Widths below one block, at and around the 16-pixel blocks, and with a long tail.
    for (const int width : {1, 15, 16, 17, 33, 50, 63}) {
        ASSERT_TRUE(pagrex::allNeutral(greyRows(width).bytes.data(), width, 2, greyRows(width).stride)) << width;
        for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                for (const int offset : {-4, -3, 3, 4}) {
                    Rows rows = greyRows(width);
                    rows.bytes[std::size_t(rows.stride) + 3 * x + channel] = static_cast<unsigned char>(128 + offset);
                    const bool neutral = pagrex::allNeutral(rows.bytes.data(), width, 2, rows.stride);
                    EXPECT_EQ(neutral, offset == -3 || offset == 3)
                        << "width " << width << ", pixel " << x << ", channel " << channel << ", offset " << offset;
                }
            }
        }
    }
}

TEST(NeutralPixels, measuresTheSpreadAcrossAllThreeChannels)
{
    // Red and blue each within 3 of green but 6 apart.
    Rows rows = greyRows(40);
    unsigned char *pixel = &rows.bytes[3 * 20];
    pixel[0] = 125;
    pixel[2] = 131;
    EXPECT_FALSE(pagrex::allNeutral(rows.bytes.data(), rows.width, 2, rows.stride));
}
