// Sources with damaged or unusual parts that other readers draw: each page is drawn as poppler
// draws it, without the damaged part, and the progress reports say what was left out; pages
// with a /UserUnit keep their size.
#include "DamagedPDF.h"
#include "FixturePDF.h"
#include "FlattenedOutput.h"
#include "PDFRasterizer.h"
#include "PDFTools.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

using pagrex::PDFProcessingProgress;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

const Rgb white{255, 255, 255};
const Rgb red{255, 0, 0};
const Rgb blue{0, 0, 255};

constexpr int compactDpi = 150;

// Where the damaged fixtures' pages are sampled, in points of their 612 x 792 pages.
struct Sample
{
    double x;
    double y;
    Rgb expected;
};

// Flattens the file at compact and returns its pictures, with the parts each page was drawn
// without as the progress reports said.
struct Flattened
{
    std::vector<JPEGImage> pictures;
    std::vector<unsigned> leftOutParts; // by page
};

Flattened flattened(const std::filesystem::path &input, int pageWorkers = pagrex::defaultPageWorkers())
{
    Flattened result;
    const std::filesystem::path output = input.string() + "-flattened.pdf";
    PDFRasterizer::rebuild(
        input, output, QualityPreset::compact,
        [&](const PDFProcessingProgress &report) {
            if (report.completedPages > 0)
                result.leftOutParts.push_back(report.leftOutParts);
        },
        [] { return false; }, pageWorkers);
    const std::filesystem::path scratch = input.string() + "-pictures";
    std::filesystem::create_directory(scratch);
    result.pictures = pagePictures(output, scratch);
    return result;
}

// The picture shows the samples, as poppler's drawing of the source page does.
void expectDrawnLikeReference(const JPEGImage &picture, const std::filesystem::path &source, int page,
                              const std::vector<Sample> &samples, const std::filesystem::path &scratch)
{
    const JPEGImage reference(pdftools::referenceRender(source, page, compactDpi, scratch));
    for (const Sample &sample : samples) {
        SCOPED_TRACE(testing::Message() << "page " << page << " at " << sample.x << ", " << sample.y);
        EXPECT_TRUE(colourNear(reference.atPagePosition(sample.x / 612, sample.y / 792), sample.expected));
        EXPECT_TRUE(colourNear(picture.atPagePosition(sample.x / 612, sample.y / 792), sample.expected));
    }
}

const Sample inSquare{200, 200, blue};
const Sample outside{500, 700, white};

} // namespace

TEST(DamagedSource, DamagedPartsAreLeftOutAndTheRestDrawnAsPopplerDrawsIt)
{
    TestFolder folder;
    const auto pdf = folder / "damaged.pdf";
    fixture::writeDamagedDocument(pdf);
    const Flattened result = flattened(pdf);
    ASSERT_EQ(result.pictures.size(), 3u);
    // The image of no width leaves nothing where it was to be.
    expectDrawnLikeReference(result.pictures[0], pdf, 1, {inSquare, outside, {400, 450, white}}, folder.path());
    // The glyph's square is drawn; its drawing of itself lands on the same square.
    expectDrawnLikeReference(result.pictures[1], pdf, 2, {inSquare, outside, {350, 450, red}}, folder.path());
    // The form without a usable bounding box clips all it draws away, as poppler and
    // Ghostscript clip it; MuPDF finds nothing wrong there.
    expectDrawnLikeReference(result.pictures[2], pdf, 3, {inSquare, outside, {400, 150, white}}, folder.path());
    EXPECT_EQ(result.leftOutParts, (std::vector<unsigned>{pagrex::unreadableImage, pagrex::selfDrawingGlyph, 0}));
}

TEST(DamagedSource, FormsWithUnusableBoundingBoxesAreDrawnAroundAsPopplerDrawsThem)
{
    // MuPDF draws every page of these; none leaves a part out.
    struct Row
    {
        const char *name;
        const char *entry;
        std::optional<Rgb> formArea; // where poppler and Ghostscript agree
    };
    const Rgb green{0, 255, 0};
    const Row rows[] = {
        {"all zero", "/BBox [0 0 0 0]", white},
        {"three numbers", "/BBox [0 0 612]", white},
        {"empty", "/BBox []", white},
        {"strings", "/BBox [(a) (b) (c) (d)]", white},
        {"nested arrays", "/BBox [[0 0] [612 792]]", white},
        {"a reference", "/BBox [0 0 9 0 R 792]", white},
        {"not a number", "/BBox [0 0 nan inf]", white},
        {"beyond single precision", "/BBox [-1e40 -1e40 1e40 1e40]", white},
        {"largest single precision", "/BBox [-3.4e38 -3.4e38 3.4e38 3.4e38]", white},
        {"almost nothing", "/BBox [0 0 1e-40 1e-40]", white},
        {"inverted", "/BBox [612 792 0 0]", green},
        {"five numbers", "/BBox [0 0 612 792 5]", green},
        // poppler draws the form, Ghostscript and MuPDF do not.
        {"integer too long", "/BBox [0 0 99999999999999999999999999 792]", std::nullopt},
        // Ghostscript and poppler leave the form out; MuPDF draws it unclipped.
        {"none", "", std::nullopt},
        {"not an array", "/BBox 5", std::nullopt},
    };
    TestFolder folder;
    fixture::PdfBuilder builder;
    for (const Row &row : rows)
        builder.addPage(fixture::formPage(builder, row.entry));
    const auto pdf = folder / "boxes.pdf";
    builder.write(pdf);
    const Flattened result = flattened(pdf);
    ASSERT_EQ(result.pictures.size(), std::size(rows));
    EXPECT_EQ(result.leftOutParts, std::vector<unsigned>(std::size(rows), 0));
    for (std::size_t page = 0; page < std::size(rows); ++page) {
        SCOPED_TRACE(rows[page].name);
        std::vector<Sample> samples = {inSquare, outside};
        if (rows[page].formArea)
            samples.push_back({400, 150, *rows[page].formArea});
        expectDrawnLikeReference(result.pictures[page], pdf, int(page) + 1, samples, folder.path());
    }
}

TEST(DamagedSource, EveryPageDrawingADamagedPartSaysSo)
{
    // The second page meets the image after the first has left it out.
    TestFolder folder;
    fixture::PdfBuilder builder;
    const fixture::Page page = fixture::unreadableImagePage(builder);
    builder.addPage(page);
    builder.addPage(page);
    builder.write(folder / "twice.pdf");
    for (const int jobs : {1, 2}) {
        SCOPED_TRACE(jobs);
        std::vector<unsigned> parts;
        PDFRasterizer::estimateSize(
            folder / "twice.pdf", QualityPreset::compact,
            [&](const PDFProcessingProgress &report) {
                if (report.completedPages > 0)
                    parts.push_back(report.leftOutParts);
            },
            [] { return false; }, jobs);
        EXPECT_EQ(parts, (std::vector<unsigned>{pagrex::unreadableImage, pagrex::unreadableImage}));
    }
}

TEST(DamagedSource, ResourcesListedAtEveryLevelAreNotContent)
{
    // Deeper than any content MuPDF draws, in resources the content never reaches.
    TestFolder folder;
    const auto pdf = folder / "shared.pdf";
    fixture::writeSharedResourceLevels(pdf, 271);
    const Flattened result = flattened(pdf);
    ASSERT_EQ(result.pictures.size(), 1u);
    expectDrawnLikeReference(result.pictures[0], pdf, 1, {inSquare, outside}, folder.path());
}

TEST(DamagedSource, BrokenPageTreesAreRepairedInTheSourcesOrder)
{
    TestFolder folder;
    struct Row
    {
        const char *name;
        void (*write)(const std::filesystem::path &);
        std::vector<ExpectedPage> pages;
    };
    const ExpectedPage letter{612, 792, 1275, 1651};
    const ExpectedPage turned{612, 792, 1275, 1651, 0, 90};
    for (const Row &row : {Row{"root page", fixture::writeRootPage, {letter}},
                           Row{"named twice", fixture::writePageNamedTwice, {turned, turned}},
                           Row{"listing itself", fixture::writeTreeListingItself, {letter}}}) {
        SCOPED_TRACE(row.name);
        const auto pdf = folder / (std::string(row.name) + ".pdf");
        row.write(pdf);
        // One worker draws both pages of the page named twice: the first must not change the second.
        const Flattened result = flattened(pdf, 1);
        expectFlattenedOutput(pdf.string() + "-flattened.pdf", row.pages);
        ASSERT_EQ(result.pictures.size(), row.pages.size());
        for (std::size_t page = 0; page < result.pictures.size(); ++page) {
            // The picture is drawn upright; poppler draws a turned page turned.
            if (row.pages[page].rotation == 0)
                expectDrawnLikeReference(result.pictures[page], pdf, int(page) + 1, {inSquare, outside}, folder.path());
            EXPECT_TRUE(colourNear(result.pictures[page].atPagePosition(200.0 / 612, 200.0 / 792), blue));
        }
    }
}

TEST(DamagedSource, PagesWithAUserUnitKeepTheirSize)
{
    TestFolder folder;
    struct Row
    {
        const char *name;
        std::string mediaBox;
        const char *userUnit;
        const char *halfWidth; // in the page's units
        ExpectedPage expected;
    };
    // The left half of each page is blue.
    for (const Row &row : {Row{"unit 72", "[0 0 8.5 11]", "72", "4.25", {612, 792, 1275, 1651}},
                           Row{"unit 3", "[0 0 612 792]", "3", "306", {1836, 2376, 3826, 4950}}}) {
        SCOPED_TRACE(row.name);
        fixture::Page page;
        page.mediaBox = row.mediaBox;
        page.entries = std::string("/UserUnit ") + row.userUnit;
        page.content = std::string("0 0 1 rg 0 0 ") + row.halfWidth + " 10000 re f";
        const auto pdf = folder / (std::string(row.name) + ".pdf");
        fixture::writeDocument(pdf, {page});
        const auto output = folder / (std::string(row.name) + "-out.pdf");
        PDFRasterizer::rebuild(pdf, output, QualityPreset::compact, {}, [] { return false; });
        expectFlattenedOutput(output, {row.expected});
        const auto scratch = folder / row.name;
        std::filesystem::create_directory(scratch);
        const std::vector<JPEGImage> pictures = pagePictures(output, scratch);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(colourNear(pictures[0].atPagePosition(0.25, 0.5), blue));
        EXPECT_TRUE(colourNear(pictures[0].atPagePosition(0.75, 0.5), white));
        // The estimate counts the same pixels.
        EXPECT_EQ(PDFRasterizer::estimateSize(pdf, QualityPreset::compact, {}, [] { return false; }),
                  std::int64_t(std::filesystem::file_size(output)));
    }
}

TEST(DamagedSource, APageBeyondPDFsLargestSizeKeepsItsUnit)
{
    // 18,000 by 300 points: more than the 14,400 units a page may measure without a unit.
    TestFolder folder;
    fixture::Page page;
    page.mediaBox = "[0 0 6000 100]";
    page.entries = "/UserUnit 3";
    page.content = "0 0 1 rg 0 0 3000 100 re f";
    fixture::writeDocument(folder / "long.pdf", {page});
    PDFRasterizer::rebuild(folder / "long.pdf", folder / "out.pdf", QualityPreset::compact, {}, [] { return false; });
    const std::string text = pdftools::uncompressedText(folder / "out.pdf");
    EXPECT_NE(text.find("/UserUnit 3"), std::string::npos);
    const pdftools::DocumentSummary summary = pdftools::summary(folder / "out.pdf");
    ASSERT_EQ(summary.mediaBoxes.size(), 1u);
    EXPECT_EQ(summary.mediaBoxes[0].x1, 6000);
    EXPECT_EQ(summary.mediaBoxes[0].y1, 100);
    const std::vector<pdftools::ImageEntry> images = pdftools::images(folder / "out.pdf");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 37500);
    EXPECT_EQ(images[0].height, 625);
}
