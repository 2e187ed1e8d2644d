/*
 * Checks pagePixelSize, which turns a page's width and height in points with a quality preset into
 * pixel sides. Accepted rows must give exactly the listed sides; refused rows must throw the
 * page-too-large error, compared whole with the page number passed in and the figure 32000001.
 * Refusals come from the pixel count, a side too long for a JPEG, overflow beyond 32 bits,
 * infinity and NaN, and each of them reports that same figure.
 */
#include "ErrorCapture.h"
#include "PageRasterizer.h"

#include <gtest/gtest.h>

#include <limits>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
using pagrex::PDFRasterizer::pagePixelSize;

namespace {

// width and height in points; the pixel sides are the expected results.
struct SizeRow
{
    const char *name;
    double width;
    double height;
    QualityPreset quality;
    int pixelWidth;
    int pixelHeight;
};

// Sides are rounded up from width * (dpi / 72): 792 at 300 dpi is 3300.0000000000005, so 3301.
const SizeRow acceptedSizes[] = {
    {"Letter high", 612, 792, QualityPreset::high, 2550, 3301},
    {"Letter balanced", 612, 792, QualityPreset::balanced, 1700, 2200},
    {"Letter compact", 612, 792, QualityPreset::compact, 1275, 1651},
    {"A4 high", 595, 842, QualityPreset::high, 2480, 3509},
    {"A4 balanced", 595, 842, QualityPreset::balanced, 1653, 2339},
    {"A4 compact", 595, 842, QualityPreset::compact, 1240, 1755},
    {"tiny high", 0.1, 0.1, QualityPreset::high, 1, 1},
    {"tiny balanced", 0.1, 0.1, QualityPreset::balanced, 1, 1},
    {"tiny compact", 0.1, 0.1, QualityPreset::compact, 1, 1},
    {"a tenth over Letter width", 612.1, 792, QualityPreset::compact, 1276, 1651},
    {"largest square at high", 1357, 1357, QualityPreset::high, 5655, 5655},
    {"exactly the limit", 1919.9, 959.9, QualityPreset::high, 8000, 4000},
    {"longest side a JPEG holds", 31439.99, 0.1, QualityPreset::compact, 65500, 1},
    {"tallest side a JPEG holds", 100, 15719.99, QualityPreset::high, 417, 65500},
};

struct RefusedRow
{
    const char *name;
    double width;
    double height;
    QualityPreset quality;
};

// At high, 1358 points gives 5659 pixels a side and 5659 * 5659 = 32024281, over the 32000000 that
// 1357 (5655 a side) stays within.
const RefusedRow refusedSizes[] = {
    {"square just over at high", 1358, 1358, QualityPreset::high},
    {"one pixel row over the limit", 1919.9, 960.1, QualityPreset::high},
    {"14400 square at compact", 14400, 14400, QualityPreset::compact},
    {"one side over the limit", 20000000, 1, QualityPreset::compact},
    {"product over the limit", 8000000, 1, QualityPreset::compact},
    {"within the pixel limit, too wide for a JPEG", 31440, 0.1, QualityPreset::compact},
    {"within the pixel limit, too tall for a JPEG", 100, 15720, QualityPreset::high},
    {"longest sliver the pixel limit allows", 15359999.9, 0.1, QualityPreset::compact},
    {"product beyond 32-bit range", 9000000, 9000000, QualityPreset::compact},
    {"infinite width", std::numeric_limits<double>::infinity(), 100, QualityPreset::compact},
    {"not a number", 100, std::numeric_limits<double>::quiet_NaN(), QualityPreset::high},
};

} // namespace

TEST(PagePixelSize, SidesRoundUpFromThePresetScale)
{
    for (const SizeRow &row : acceptedSizes) {
        SCOPED_TRACE(row.name);
        // Page 1 is passed; it plays no part in an accepted size.
        const auto size = pagePixelSize(row.width, row.height, row.quality, 1);
        EXPECT_EQ(size.width, row.pixelWidth);
        EXPECT_EQ(size.height, row.pixelHeight);
    }
}

TEST(PagePixelSize, OverTheLimitIsRefusedWithTheFixedPixelFigure)
{
    for (const RefusedRow &row : refusedSizes) {
        SCOPED_TRACE(row.name);
        // Page 7 must come back in the error, so the page number passed in is the one reported.
        EXPECT_EQ(thrownError([&] { pagePixelSize(row.width, row.height, row.quality, 7); }),
                  PDFProcessingError::makePageTooLarge(7, 32000001));
    }
}
