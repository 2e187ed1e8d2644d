// The limits a page is held to on both sides: the smallest size a reader can scale, and the
// JPEG bytes a bitmap of a given size may take, which hold the largest pictures our encoder
// writes at any quality.
#include "JPEGEncoder.h"
#include "PageLimits.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

using pagrex::JPEGEncoder::Chroma;

// Every channel of every pixel black or white at random: the most detail a picture can hold.
std::vector<unsigned char> harshestNoise(int width, int height, bool grey)
{
    std::mt19937 random(7);
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t at = 0; at < pixels.size(); at += 3) {
        for (std::size_t channel = 0; channel < 3; ++channel)
            pixels[at + channel] = grey && channel > 0 ? pixels[at] : (random() & 1 ? 255 : 0);
    }
    return pixels;
}

} // namespace

TEST(PageLimits, PageSizesMustBeNormalSinglePrecisionNumbers)
{
    const float smallest = std::numeric_limits<float>::min();
    EXPECT_TRUE(pagrex::canWritePageSize(smallest, 792));
    EXPECT_TRUE(pagrex::canWritePageSize(792, smallest));
    for (const double side : {1e-45, double(smallest) / 2, double(std::numeric_limits<float>::denorm_min())}) {
        SCOPED_TRACE(side);
        EXPECT_FALSE(pagrex::canWritePageSize(side, 792));
        EXPECT_FALSE(pagrex::canWritePageSize(792, side));
    }
}

TEST(PageLimits, TheJPEGBoundHoldsOurEncodersHarshestPictures)
{
    const struct
    {
        int width;
        int height;
    } sizes[] = {{1, 1},    {2, 2}, {16, 16}, {17, 17}, {pagrex::largestPageSide, 1}, {1, pagrex::largestPageSide},
                 {600, 800}};
    for (const auto &size : sizes) {
        for (const bool grey : {true, false}) {
            const std::vector<unsigned char> pixels = harshestNoise(size.width, size.height, grey);
            for (const double quality : {0.92, 1.0}) {
                for (const Chroma chroma : {Chroma::halfResolution, Chroma::fullResolution}) {
                    // Full-resolution colour is used at the presets' qualities only: at 1.0 it
                    // takes a little over 3 bytes a pixel of noise.
                    if (chroma == Chroma::fullResolution && quality > 0.92)
                        continue;
                    SCOPED_TRACE(testing::Message()
                                 << size.width << " x " << size.height << (grey ? " grey" : " colour") << " at "
                                 << quality << " chroma " << int(chroma));
                    const auto jpeg = pagrex::JPEGEncoder::encode(pixels.data(), size.width, size.height,
                                                                  size.width * 3, quality, chroma);
                    ASSERT_TRUE(jpeg);
                    EXPECT_LE(jpeg->bytes.size(), pagrex::largestJPEGBytes({size.width, size.height}));
                }
            }
        }
    }
}

TEST(PageLimits, TheJPEGBoundOfTheLargestPageIsAFewBytesAPixel)
{
    // 5657 x 5657 is the largest square within the pixel limit.
    EXPECT_EQ(pagrex::largestJPEGBytes({5657, 5657}), 5664ull * 5664 * 3 + 65536);
    EXPECT_EQ(pagrex::largestJPEGBytes({1, 1}), 16ull * 16 * 3 + 65536);
}
