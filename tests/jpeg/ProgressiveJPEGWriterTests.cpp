// The progressive JPEG writer must write exactly the bytes libjpeg-turbo writes for the same
// coefficients: pictures are encoded with libjpeg, their coefficients read back and written again.
#include "LibjpegReference.h"
#include "ProgressiveJPEGWriter.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using pagrex::JPEGComponent;
using pagrex::JPEGTransform::Layout;
namespace ProgressiveJPEGWriter = pagrex::ProgressiveJPEGWriter;
using namespace testpictures;

namespace {

// A missing value (the writer's refusal) fails at once. Sizes are asserted equal before
// std::mismatch, so walking expected alongside written cannot run past its end. The failure
// message gives the offset of the first differing byte.
void expectSameBytes(const std::optional<std::vector<unsigned char>> &written,
                     const std::vector<unsigned char> &expected)
{
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ(written->size(), expected.size());
    const auto difference = std::mismatch(written->begin(), written->end(), expected.begin());
    EXPECT_TRUE(difference.first == written->end())
        << "first different byte at " << (difference.first - written->begin()) << " of " << expected.size();
}

// libjpeg encodes the picture, its coefficients and tables are read back, and our writer must
// rebuild exactly the same file from them. The tables and Huffman coding must therefore match as
// well as the scan data.
void expectWrittenAsLibjpeg(const Picture &source, int quality, Layout layout)
{
    const std::vector<unsigned char> expected =
        libjpegreference::encode(source.rgb, source.width, source.height, quality, layout);
    expectSameBytes(ProgressiveJPEGWriter::write(source.width, source.height, libjpegreference::coefficients(expected)),
                    expected);
}

struct Size
{
    int width;
    int height;
};

using Case = std::tuple<Size, Content, int, Layout>;

class ProgressiveJPEGWriterPicture : public testing::TestWithParam<Case>
{};

TEST_P(ProgressiveJPEGWriterPicture, BytesAreLibjpegs)
{
    const auto [size, content, quality, layout] = GetParam();
    // Grey layouts get a grey picture and both colour layouts get a colour one.
    expectWrittenAsLibjpeg(picture(content, size.width, size.height, layout == Layout::grey), quality, layout);
}

// Names are looked up by the enums' underlying values, so the arrays' order must follow the
// declaration order of Content and Layout. Every name built here is distinct and uses only
// letters, digits and underscores, as gtest requires.
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    const auto [size, content, quality, layout] = info.param;
    static const char *const contents[] = {"white", "stripes", "gradient", "noise", "page"};
    static const char *const layouts[] = {"grey", "colour420", "colour444"};
    return std::to_string(size.width) + "x" + std::to_string(size.height) + "_" + contents[int(content)] + "_q" +
           std::to_string(quality) + "_" + layouts[int(layout)];
}

// 8 sizes × 5 contents × 3 qualities × 3 layouts give 360 cases. 1203x901 is large and a whole
// number of neither 8 nor 16 pixels in either direction.
INSTANTIATE_TEST_SUITE_P(Pictures, ProgressiveJPEGWriterPicture,
                         testing::Combine(testing::Values(Size{1, 1}, Size{8, 8}, Size{9, 17}, Size{15, 15},
                                                          Size{16, 16}, Size{33, 7}, Size{250, 130}, Size{1203, 901}),
                                          testing::Values(Content::white, Content::stripes, Content::gradient,
                                                          Content::noise, Content::page),
                                          testing::Values(65, 80, 92),
                                          testing::Values(Layout::grey, Layout::halfResolution,
                                                          Layout::fullResolution)),
                         caseName);

// More than 0x7FFF empty bands in a row: the run is written out at its longest and starts again,
// then broken by a mark near the end.
TEST(ProgressiveJPEGWriter, LongRunsOfEmptyBlocks)
{
    for (const Layout layout : {Layout::grey, Layout::halfResolution, Layout::fullResolution}) {
        SCOPED_TRACE(int(layout));
        // 2400 / 8 gives 300 by 300 luminance blocks, 90000 in all.
        Picture page = picture(Content::white, 2400, 2400, layout == Layout::grey);
        // The mark's first block is at block row 287, column 250, so 287 * 300 + 250 = 86350 white
        // blocks precede it, well past 0x7FFF = 32767.
        for (int y = 2300; y < 2310; ++y) {
            for (int x = 2000; x < 2050; ++x)
                std::fill_n(&page.rgb[(std::size_t(y) * page.width + x) * 3], 3, 0);
        }
        expectWrittenAsLibjpeg(page, 80, layout);
    }
}

// Two grey blocks side by side whose coefficients are set by hand.
std::vector<JPEGComponent> twoBlocks(int firstDc, int secondDc, int ac)
{
    // The component is 2 blocks by 1, which matches the 16x8 size the tests pass. Divisors of 1
    // keep coefficients unscaled. Entry 0 of each block is its DC, entry 5 sits in the first
    // block's first band and entry 63 is the second block's last.
    JPEGComponent component;
    component.widthInBlocks = 2;
    component.heightInBlocks = 1;
    component.quantization.fill(1);
    component.coefficients.assign(2 * 64, 0);
    component.coefficients[0] = std::int16_t(firstDc);
    component.coefficients[64] = std::int16_t(secondDc);
    component.coefficients[5] = std::int16_t(ac);
    component.coefficients[64 + 63] = std::int16_t(-ac);
    return {component};
}

// The extremes a file can hold, and divisors over 255, which take two bytes each in the file.
TEST(ProgressiveJPEGWriter, LargestValuesAreWritten)
{
    // Each DC is coded as its step from the previous DC, with 0 before the first block. The first
    // case steps +2047 and then −2047, the second −1024 and then +2047. The third puts a divisor
    // of 300 in the table.
    for (const auto &[firstDc, secondDc, ac, divisor] :
         {std::tuple{2047, 0, 1023, 1}, std::tuple{-1024, 1023, -1023, 1}, std::tuple{3, -2, 7, 300}}) {
        std::vector<JPEGComponent> components = twoBlocks(firstDc, secondDc, ac);
        components[0].quantization[9] = std::uint16_t(divisor);
        // The coefficients are set by hand, so the reference is libjpeg's write of the same
        // components, not encode.
        expectSameBytes(ProgressiveJPEGWriter::write(16, 8, components), libjpegreference::write(16, 8, components));
    }
}

TEST(ProgressiveJPEGWriter, CoefficientsBeyondTheFileAreRefused)
{
    // Each case goes one past a limit the passing test reaches. AC ±1024 is one past ±1023. A
    // first DC of 2048 is a step of 2048 from 0, and 1024 then −1024 is a step of −2048.
    const struct
    {
        const char *what;
        int firstDc, secondDc, ac;
    } cases[] = {
        {"AC over 1023", 0, 0, 1024},
        {"AC under -1023", 0, 0, -1024},
        {"first DC step over 2047", 2048, 0, 1},
        {"DC step under -2047", 1024, -1024, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Refusal is a missing value, not an exception or a truncated file.
        EXPECT_FALSE(ProgressiveJPEGWriter::write(16, 8, twoBlocks(c.firstDc, c.secondDc, c.ac)).has_value());
    }
}

} // namespace
