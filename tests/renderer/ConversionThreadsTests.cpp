// Colour conversions of large pixmaps shared out among lent threads: every row converted
// exactly once, and a page's picture the same as converted on one thread.
#include "BigStackThread.h"
#include "ConversionThreads.h"
#include "FixturePDF.h"
#include "MuPDFCalls.h"
#include "MuPDFDocument.h"
#include "PageRasterizer.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using pagrex::QualityPreset;

namespace {

using RowsInParts = decltype(fz_icc_rows_in_parts);

// Collects each call's row range and part index. The mutex is there because the lent threads call
// record at the same time.
struct RecordedRows
{
    std::mutex mutex;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> parts;
};

// Matches the row callback fz_icc_rows_in_parts is given; job is the RecordedRows passed alongside
// it.
void record(void *job, int part, int first, int end)
{
    auto &recorded = *static_cast<RecordedRows *>(job);
    const std::lock_guard<std::mutex> lock(recorded.mutex);
    recorded.ranges.emplace_back(first, end);
    recorded.parts.push_back(part);
}

// Overlapping translucent CMYK fills in a CMYK transparency group, in many colours.
fixture::Page cmykGroupPage()
{
    fixture::Page page;
    page.entries = "/Group << /Type /Group /S /Transparency /CS /DeviceCMYK >>";
    page.resources = "/ExtGState << /Half << /ca 0.5 >> >>";
    std::string content = "/Half gs\n";
    // Forty 200 x 300 fills, each moved 12 points right and 15 up from the last. Step 0 is pure
    // magenta at 20, 40, and step 39 is placed at 488, 625. They overlap at half opacity, blended
    // in the page group's DeviceCMYK.
    for (int step = 0; step < 40; ++step) {
        const double c = step / 40.0, m = 1 - c, y = (step % 7) / 7.0, k = (step % 3) / 4.0;
        content += std::to_string(c) + " " + std::to_string(m) + " " + std::to_string(y) + " " + std::to_string(k) +
                   " k " + std::to_string(20 + step * 12) + " " + std::to_string(40 + step * 15) + " 200 300 re f\n";
    }
    page.content = content;
    return page;
}

// Uses EXPECT rather than ASSERT because the lambda returns a value. A failure yields an empty
// picture, which the test then rejects.
std::vector<unsigned char> picture(const std::filesystem::path &pdf)
{
    return pagrex::onBigStack([&] {
        auto document = pagrex::MuPDFDocument::open(pdf);
        EXPECT_TRUE(document);
        const std::optional<pagrex::PageGeometry> geometry = document ? document->pageGeometry(0) : std::nullopt;
        EXPECT_TRUE(geometry);
        return geometry
                   ? pagrex::PDFRasterizer::rasterizedImage(*document, 0, *geometry, QualityPreset::compact, 1).jpeg
                   : std::vector<unsigned char>{};
    });
}

// Atomic because the counting hook may be entered from more than one thread.
std::atomic<int> conversionsInParts{0};
// The hook lend installed, kept so that the counting wrapper can forward to it.
RowsInParts lentRowsInParts = nullptr;

// Counts each conversion, then forwards it unchanged, so the picture is still converted by the
// lent threads.
void countedRowsInParts(void (*rows)(void *, int, int, int), void *job, int height)
{
    ++conversionsInParts;
    lentRowsInParts(rows, job, height);
}

} // namespace

TEST(ConversionThreads, ConvertEveryRowOnceAndGiveTheSamePicture)
{
    TestFolder folder;
    const auto pdf = folder / "group.pdf";
    fixture::writeDocument(pdf, {cmykGroupPage()});
    // The hook is saved for restoring at the end and cleared, so this first picture is converted
    // on one thread.
    const RowsInParts before = fz_icc_rows_in_parts;
    fz_icc_rows_in_parts = nullptr;
    const std::vector<unsigned char> alone = picture(pdf);
    ASSERT_FALSE(alone.empty());

    pagrex::ConversionThreads::lend(3);
    ASSERT_NE(fz_icc_rows_in_parts, nullptr);
    // Heights of 1 to 3 rows may be fewer than the parts. After sorting, the ranges must tile 0 to
    // height with no gap, overlap or empty range. The parts must be numbered 0 to n - 1 once each,
    // with n at most FZ_ICC_MOST_PARTS; height 1, for example, gives only the range 0 to 1 as part
    // 0.
    for (const int height : {1, 2, 3, 7, 1000, 3301}) {
        SCOPED_TRACE(height);
        RecordedRows recorded;
        fz_icc_rows_in_parts(record, &recorded, height);
        std::sort(recorded.ranges.begin(), recorded.ranges.end());
        int next = 0;
        for (const auto &[first, end] : recorded.ranges) {
            EXPECT_EQ(first, next);
            EXPECT_LT(first, end);
            next = end;
        }
        EXPECT_EQ(next, height);
        std::sort(recorded.parts.begin(), recorded.parts.end());
        for (std::size_t index = 0; index < recorded.parts.size(); ++index)
            EXPECT_EQ(recorded.parts[index], int(index));
        EXPECT_LT(int(recorded.parts.size()), int(FZ_ICC_MOST_PARTS) + 1);
    }

    // The lent hook is wrapped so the test can show that it was used for the page, not bypassed.
    lentRowsInParts = fz_icc_rows_in_parts;
    fz_icc_rows_in_parts = countedRowsInParts;
    // Drawing through the lent threads must give the same JPEG bytes as drawing on one thread.
    EXPECT_EQ(picture(pdf), alone);
    EXPECT_GT(conversionsInParts.load(), 0);
    // If no hook was set before, the lent one stays installed, so later tests do not go through
    // the counter.
    fz_icc_rows_in_parts = before ? before : lentRowsInParts;
}
