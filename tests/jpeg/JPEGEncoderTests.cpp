// The page picture's encoding: progressive scans and Huffman tables made for each picture,
// which shrink the file without changing a pixel, and one grey channel for pictures without
// colour.
#include "JPEGEncoder.h"
#include "LibjpegReference.h"
#include "QualityPreset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <turbojpeg.h>

namespace JPEGEncoder = pagrex::JPEGEncoder;
using JPEGEncoder::Chroma;
using pagrex::QualityPreset;
using pagrex::JPEGTransform::Layout;

namespace {

constexpr int width = 320;
constexpr int height = 240;
constexpr double quality = 0.8;

enum class Tint { none, slightlyOff, colourful };

// Text-like stripes and a gradient, in grey; every other pixel's blue three levels down (as
// colour management leaves black ink), or in colour, when asked.
std::vector<unsigned char> picture(Tint tint)
{
    std::vector<unsigned char> pixels(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char *pixel = &pixels[(std::size_t(y) * width + x) * 3];
            const int value = (y / 6) % 3 == 0 && (x / 3) % 4 != 0 ? 20 : 255 - x * 200 / width;
            pixel[0] = pixel[1] = pixel[2] = static_cast<unsigned char>(value);
            if (tint == Tint::slightlyOff && (x + y) % 2 && value >= 3)
                pixel[2] = static_cast<unsigned char>(value - 3);
            if (tint == Tint::colourful)
                pixel[0] = static_cast<unsigned char>(255 - value);
        }
    }
    return pixels;
}

struct Decoded
{
    int colourspace = -1;
    std::vector<unsigned char> rgb;
};

Decoded decoded(const std::vector<unsigned char> &jpeg)
{
    std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    auto *data = const_cast<unsigned char *>(jpeg.data());
    int decodedWidth = 0, decodedHeight = 0, subsampling = 0;
    Decoded result;
    EXPECT_EQ(tjDecompressHeader3(decoder.get(), data, jpeg.size(), &decodedWidth, &decodedHeight, &subsampling,
                                  &result.colourspace),
              0);
    EXPECT_EQ(decodedWidth, width);
    EXPECT_EQ(decodedHeight, height);
    result.rgb.resize(std::size_t(width) * height * 3);
    EXPECT_EQ(tjDecompress2(decoder.get(), data, jpeg.size(), result.rgb.data(), width, 0, height, TJPF_RGB, 0), 0);
    return result;
}

// The same picture as the encoder made it before: RGB, 4:2:0, libjpeg's standard Huffman tables.
std::vector<unsigned char> withStandardTables(const std::vector<unsigned char> &pixels)
{
    std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(tjCompress2(encoder.get(), pixels.data(), width, width * 3, height, TJPF_RGB, &buffer, &size, TJSAMP_420,
                          int(quality * 100), 0),
              0);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    tjFree(buffer);
    return bytes;
}

int largestDifference(const std::vector<unsigned char> &a, const std::vector<unsigned char> &b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

} // namespace

TEST(JPEGEncoder, SmallerThanWithStandardTablesAndTheSamePixels)
{
    struct Row
    {
        const char *name;
        Tint tint;
        JPEGEncoder::Colours colours;
        int largestDifference; // per channel, from the picture stored as before
    };
    // Grey in one channel is the luminance YCbCr would have stored, without the chroma.
    const Row rows[] = {
        {"grey", Tint::none, JPEGEncoder::Colours::grey, 0},
        {"grey a little off", Tint::slightlyOff, JPEGEncoder::Colours::grey, 2},
        {"colour", Tint::colourful, JPEGEncoder::Colours::rgb, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<unsigned char> pixels = picture(row.tint);
        const auto encoded =
            JPEGEncoder::encode(pixels.data(), width, height, width * 3, quality, Chroma::halfResolution);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(encoded->colours, row.colours);
        const std::vector<unsigned char> standard = withStandardTables(pixels);
        EXPECT_LT(encoded->bytes.size(), standard.size());
        // SOF2: the start of a progressive frame.
        const unsigned char progressiveFrame[] = {0xff, 0xc2};
        EXPECT_NE(std::search(encoded->bytes.begin(), encoded->bytes.end(), std::begin(progressiveFrame),
                              std::end(progressiveFrame)),
                  encoded->bytes.end());

        const Decoded ours = decoded(encoded->bytes);
        EXPECT_EQ(ours.colourspace, row.colours == JPEGEncoder::Colours::grey ? TJCS_GRAY : TJCS_YCbCr);
        EXPECT_LE(largestDifference(ours.rgb, decoded(standard).rgb), row.largestDifference);
    }
}

TEST(JPEGEncoder, WritesTheBytesLibjpegWrites)
{
    for (const Tint tint : {Tint::none, Tint::slightlyOff, Tint::colourful}) {
        const std::vector<unsigned char> pixels = picture(tint);
        for (const QualityPreset preset : QualityPreset::allCases()) {
            for (const Chroma chroma : {Chroma::halfResolution, Chroma::fullResolution}) {
                SCOPED_TRACE(std::string(preset.rawValue()) + " tint " + std::to_string(int(tint)) + " chroma " +
                             std::to_string(int(chroma)));
                const auto encoded = JPEGEncoder::encode(pixels.data(), width, height, width * 3,
                                                         preset.jpegCompressionQuality(), chroma);
                ASSERT_TRUE(encoded);
                const int quality = static_cast<int>(std::lround(preset.jpegCompressionQuality() * 100));
                const Layout layout = encoded->colours == JPEGEncoder::Colours::grey ? Layout::grey
                                      : chroma == Chroma::fullResolution             ? Layout::fullResolution
                                                                                     : Layout::halfResolution;
                EXPECT_EQ(encoded->bytes, libjpegreference::encode(pixels, width, height, quality, layout));
            }
        }
    }
}

TEST(JPEGEncoder, OneColouredPixelKeepsThePictureInColour)
{
    std::vector<unsigned char> pixels = picture(Tint::none);
    // Four levels off neutral: the least that counts as colour.
    unsigned char *pixel = &pixels[(std::size_t(height / 2) * width + width / 2) * 3];
    pixel[2] = static_cast<unsigned char>(pixel[0] >= 4 ? pixel[0] - 4 : pixel[0] + 4);
    for (const Chroma chroma : {Chroma::halfResolution, Chroma::fullResolution}) {
        const auto encoded = JPEGEncoder::encode(pixels.data(), width, height, width * 3, quality, chroma);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(encoded->colours, JPEGEncoder::Colours::rgb);
        EXPECT_EQ(decoded(encoded->bytes).colourspace, TJCS_YCbCr);
    }
}

// Colour stored for every pixel keeps a red mark a few pixels wide red (at half resolution it
// is averaged with the white around it), and a thin red line.
TEST(JPEGEncoder, FullResolutionChromaKeepsSmallRedDetailsSaturated)
{
    std::vector<unsigned char> pixels(std::size_t(width) * height * 3, 255);
    auto paintRed = [&](int x, int y) {
        unsigned char *pixel = &pixels[(std::size_t(y) * width + x) * 3];
        pixel[1] = pixel[2] = 0;
    };
    // A 3 x 3 square at an odd place, as a 3-point square comes out at 72 dpi, and a line one
    // pixel wide.
    for (int y = 101; y < 104; ++y) {
        for (int x = 51; x < 54; ++x)
            paintRed(x, y);
    }
    for (int x = 20; x < 300; ++x)
        paintRed(x, 201);
    const struct
    {
        const char *what;
        int x, y;
    } places[] = {{"square", 52, 102}, {"line", 150, 201}};
    for (const Chroma chroma : {Chroma::halfResolution, Chroma::fullResolution}) {
        const auto encoded = JPEGEncoder::encode(pixels.data(), width, height, width * 3, 0.92, chroma);
        ASSERT_TRUE(encoded);
        const std::vector<unsigned char> rgb = decoded(encoded->bytes).rgb;
        for (const auto &place : places) {
            SCOPED_TRACE(std::string(place.what) + " chroma " + std::to_string(int(chroma)));
            const unsigned char *pixel = &rgb[(std::size_t(place.y) * width + place.x) * 3];
            // Saturation as the spread of the channels: 255 for pure red.
            const int spread = int(pixel[0]) - std::max(int(pixel[1]), int(pixel[2]));
            if (chroma == Chroma::fullResolution)
                EXPECT_GE(spread, 200) << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
            else
                EXPECT_LT(spread, 200) << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
        }
    }
}

// Where colour is sparse it is kept for every pixel: a red mark on a page, but not a picture
// whose colour is noise.
TEST(JPEGEncoder, FullResolutionChromaWhereColourIsSparse)
{
    // A short red line: on this small picture, about as much colour as a page's coloured words.
    std::vector<unsigned char> sparse = picture(Tint::none);
    for (int x = 20; x < 44; ++x) {
        unsigned char *pixel = &sparse[(std::size_t(201) * width + x) * 3];
        pixel[0] = 255;
        pixel[1] = pixel[2] = 0;
    }
    std::vector<unsigned char> dense = picture(Tint::none);
    unsigned seed = 1;
    for (std::size_t at = 0; at < dense.size(); ++at) {
        seed = seed * 1103515245u + 12345u;
        dense[at] = static_cast<unsigned char>(seed >> 24);
    }
    const struct
    {
        const char *what;
        const std::vector<unsigned char> &pixels;
        Chroma kept;
    } rows[] = {{"sparse", sparse, Chroma::fullResolution}, {"dense", dense, Chroma::halfResolution}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const auto chosen =
            JPEGEncoder::encode(row.pixels.data(), width, height, width * 3, quality, Chroma::fullWhereSparse);
        const auto kept = JPEGEncoder::encode(row.pixels.data(), width, height, width * 3, quality, row.kept);
        ASSERT_TRUE(chosen && kept);
        EXPECT_EQ(chosen->chroma, row.kept);
        EXPECT_EQ(chosen->bytes, kept->bytes);
    }
}
