// Black and white pages: which pixels the threshold keeps as ink (strokes and light-grey text
// on paper and on tints, solid dark areas; not flat tints), and MuPDF's CCITT Group 4 codes for
// all sorts of one-bit pictures, which the one-bit picture reader both processes use must take
// as exactly their size.
#include "BilevelPicture.h"
#include "FaxG4Stream.h"
#include "FixturePDF.h"
#include "MuPDFDocument.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using pagrex::MuPDFDocument;
using pagrex::BilevelPicture::thresholded;
using pagrex::FaxG4Stream::codedLength;
using Bytes = std::vector<unsigned char>;

namespace {

constexpr int side = 120;

// A grey picture of side x side as packed RGB, each pixel's level from level(x, y).
Bytes greyPicture(const std::function<int(int, int)> &level)
{
    Bytes rgb(std::size_t(side) * side * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto value = static_cast<unsigned char>(level(x, y));
            std::fill_n(&rgb[(std::size_t(y) * side + std::size_t(x)) * 3], 3, value);
        }
    }
    return rgb;
}

bool black(const Bytes &bits, int width, int x, int y)
{
    return ((bits[std::size_t(y * ((width + 7) / 8) + x / 8)] >> (7 - x % 8)) & 1) == 0;
}

struct ThresholdRow
{
    const char *name;
    std::function<int(int, int)> level;
    std::function<bool(int, int)> ink; // where ink must be, and nowhere else
};

bool inStroke(int x, int)
{
    return x >= 60 && x < 62;
}

const ThresholdRow thresholdRows[] = {
    {"paper", [](int, int) { return 255; }, [](int, int) { return false; }},
    {"a flat tint", [](int, int) { return 200; }, [](int, int) { return false; }},
    {"a flat dark area, inside too", [](int, int) { return 120; }, [](int, int) { return true; }},
    {"a black stroke on paper", [](int x, int y) { return inStroke(x, y) ? 0 : 255; }, inStroke},
    {"a light-grey stroke on paper", [](int x, int y) { return inStroke(x, y) ? 180 : 255; }, inStroke},
    {"a hairline's grey pixels on paper", [](int x, int) { return x == 60 ? 220 : 255; },
     [](int x, int) { return x == 60; }},
    {"a light-grey stroke on a tint", [](int x, int y) { return inStroke(x, y) ? 150 : 200; }, inStroke},
    {"a black stroke on a dark tint", [](int x, int y) { return inStroke(x, y) ? 0 : 160; }, inStroke},
};

} // namespace

TEST(BilevelPicture, InkIsWhatStandsOutOrIsDark)
{
    for (const ThresholdRow &row : thresholdRows) {
        SCOPED_TRACE(row.name);
        const Bytes rgb = greyPicture(row.level);
        const Bytes bits = thresholded(rgb.data(), side, side, side * 3, 300);
        ASSERT_EQ(bits.size(), std::size_t((side + 7) / 8 * side));
        int wrong = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                wrong += black(bits, side, x, y) != row.ink(x, y);
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(BilevelPicture, RowsEndInWhiteBitsAndTakeTheirStride)
{
    // A black page 13 pixels wide, its rows 3 bytes apart in the source.
    const Bytes rgb(std::size_t(39 + 3) * 5, 0);
    const Bytes bits = thresholded(rgb.data(), 13, 5, 42, 300);
    ASSERT_EQ(bits.size(), 10u);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(bits[std::size_t(row) * 2], 0x00);
        EXPECT_EQ(bits[std::size_t(row) * 2 + 1], 0x07); // 5 black bits, 3 white
    }
}

TEST(BilevelPicture, MuPDFsGroupFourCodesAreExactlyTheirPicture)
{
    TestFolder folder;
    fixture::writeFilledDocument(folder / "in.pdf", 1);
    const std::unique_ptr<MuPDFDocument> document = MuPDFDocument::open(folder / "in.pdf");
    ASSERT_TRUE(document);
    std::mt19937 random(26);
    for (const auto &[width, height] : {std::pair{1, 1}, {7, 3}, {9, 40}, {300, 200}, {2550, 12}}) {
        for (const int percentBlack : {0, 3, 50, 97, 100}) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", " + std::to_string(percentBlack) +
                         " % black");
            const std::size_t rowBytes = std::size_t(width + 7) / 8;
            Bytes bits(rowBytes * std::size_t(height), 0xFF);
            // Runs of random length, so that every coding mode and long runs turn up.
            std::geometric_distribution<int> run(0.05);
            bool isBlack = false;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width;) {
                    const int length = 1 + run(random);
                    for (int end = std::min(width, x + length); x < end; ++x) {
                        if (isBlack)
                            bits[std::size_t(y) * rowBytes + std::size_t(x / 8)] &= ~(0x80u >> (x % 8));
                    }
                    isBlack = int(random() % 100) < percentBlack;
                }
            }
            const std::optional<Bytes> codes = document->faxG4(bits, width, height);
            ASSERT_TRUE(codes);
            EXPECT_EQ(codedLength(*codes, width, height), codes->size());
            EXPECT_EQ(codedLength(*codes, width, height + 1), std::nullopt);
            if (height > 1) {
                EXPECT_EQ(codedLength(*codes, width, height - 1), std::nullopt);
            }
        }
    }
}
