/*
 * Checks what a flattened page looks like. Each test writes a small PDF with the fixture builder,
 * rebuilds it at a preset and samples the output's single JPEG picture at fractions of the page.
 * flattenedPicture does the rebuild, the output-format check and the picture extraction in one
 * call. quarters and expectQuarters give most tests one shared red-and-blue pattern to draw and to
 * look for. The cases cover media box origins, user units, crop boxes, rotation, annotations,
 * transparency, knockout groups, preset sizes and JPEG quality, per-page failures and grey output.
 */
#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "FlattenedOutput.h"
#include "PDFRasterizer.h"
#include "PDFTools.h"
#include "PageLimits.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

const Rgb white{255, 255, 255};
const Rgb red{255, 0, 0};
const Rgb green{0, 255, 0};
const Rgb blue{0, 0, 255};

// Letter size in points, 612 x 792, with the pixel size the tests expect for it at the compact
// preset.
const ExpectedPage letterAtCompact{612, 792, 1275, 1651};

// Flattens a one-page fixture at compact, checks the output file and returns its picture.
JPEGImage flattenedPicture(const std::filesystem::path &input, const ExpectedPage &expected = letterAtCompact)
{
    // The output and the picture folder are named after the whole input file name, for example
    // reference.pdf-flattened.pdf, so fixtures that share one folder never collide.
    const std::filesystem::path output = input.string() + "-flattened.pdf";
    PDFRasterizer::rebuild(input, output, QualityPreset::compact, {}, [] { return false; });
    expectFlattenedOutput(output, {expected});
    const std::filesystem::path scratch = input.string() + "-pictures";
    std::filesystem::create_directory(scratch);
    auto pictures = pagePictures(output, scratch);
    // Each output page holds one picture, so a one-page fixture must give exactly one; throwing
    // stops the test before its colour checks read the wrong picture.
    if (pictures.size() != 1)
        throw std::runtime_error("expected one picture in " + output.string());
    return pictures.front();
}

// A 612 x 792 page whose lower-left quarter is red and upper-right quarter blue, drawn
// relative to the box origin (x, y).
std::string quarters(int x, int y)
{
    const auto at = [](int a, int b) { return std::to_string(a) + " " + std::to_string(b); };
    // rg sets the fill colour, and re f fills a rectangle given as x y width height; quarters(100,
    // 200) fills red from 100 200 to 406 596 and blue from 406 596 to 712 992, the lower-left and
    // upper-right quarters of [100 200 712 992].
    return "1 0 0 rg " + at(x, y) + " 306 396 re f 0 0 1 rg " + at(x + 306, y + 396) + " 306 396 re f";
}

void expectQuarters(const JPEGImage &picture)
{
    // Positions are fractions measured from the page's lower-left corner, as red at (0.25, 0.25)
    // shows; the two white probes catch a picture that is mirrored or turned.
    EXPECT_TRUE(colourNear(picture.atPagePosition(0.25, 0.25), red));
    EXPECT_TRUE(colourNear(picture.atPagePosition(0.75, 0.75), blue));
    EXPECT_TRUE(colourNear(picture.atPagePosition(0.75, 0.25), white));
    EXPECT_TRUE(colourNear(picture.atPagePosition(0.25, 0.75), white));
}

} // namespace

TEST(RebuildPage, MediaBoxOriginIsMovedToZero)
{
    struct Row
    {
        const char *name;
        const char *mediaBox;
        const char *pageTreeEntries;
        int x, y;
    };
    // The negative row is centred on the origin: quarters(-306, -396) fills red from -306 -396 to
    // 0 0, which is still the lower-left quarter; reversed corners must be read as the same box as
    // the first row.
    const Row rows[] = {
        {"own origin", "[100 200 712 992]", "", 100, 200},
        {"origin inherited from the page tree", "", "/MediaBox [100 200 712 992]", 100, 200},
        {"corners given in reverse", "[712 992 100 200]", "", 100, 200},
        {"negative origin", "[-306 -396 306 396]", "", -306, -396},
    };
    TestFolder folder;
    fixture::Page reference;
    // The reference draws the pattern at the origin of a plain page; every row must give a picture
    // whose mean difference from it is below 1.0.
    reference.content = quarters(0, 0);
    fixture::writeDocument(folder / "reference.pdf", {reference});
    const JPEGImage expected = flattenedPicture(folder / "reference.pdf");
    expectQuarters(expected);

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fixture::Page page;
        page.mediaBox = row.mediaBox;
        page.content = quarters(row.x, row.y);
        const auto pdf = folder / (std::string(row.name) + ".pdf");
        // pageTreeEntries go on the page tree, so the second row's page has no box of its own and
        // must inherit one.
        fixture::writeDocument(pdf, {page}, row.pageTreeEntries);
        const JPEGImage picture = flattenedPicture(pdf);
        expectQuarters(picture);
        EXPECT_LT(picture.meanDifference(expected), 1.0);
    }
}

TEST(RebuildPage, UserUnitSizesThePageAndItsPicture)
{
    // A page of units of /UserUnit points is that many points large, and so is the flattened
    // page; its picture holds the whole media box at the preset's resolution of that size.
    struct Row
    {
        const char *name;
        const char *mediaBox;
        const char *userUnit;
        int x, y;
        double width, height; // in points
    };
    // A unit of 2 turns 612 x 792 units into 1224 x 1584 points; a unit of 0.5 turns the 612 x 792
    // box with origin 100 200 into 306 x 396 points.
    const Row rows[] = {
        {"twice the unit", "[0 0 612 792]", "2", 0, 0, 1224, 1584},
        {"a fraction of it, with an origin", "[100 200 712 992]", "0.5", 100, 200, 306, 396},
    };
    TestFolder folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fixture::Page page;
        page.mediaBox = row.mediaBox;
        page.entries = std::string("/UserUnit ") + row.userUnit;
        page.content = quarters(row.x, row.y);
        const auto pdf = folder / (std::string(row.name) + ".pdf");
        fixture::writeDocument(pdf, {page});
        // The expected pixel size comes from pageBitmapSize at the compact resolution; the ASSERT
        // stops the row if that gives no size.
        const auto pixels = pagrex::pageBitmapSize(row.width, row.height, QualityPreset(QualityPreset::compact).dpi());
        ASSERT_TRUE(pixels);
        expectQuarters(flattenedPicture(pdf, {row.width, row.height, pixels->width, pixels->height}));
    }
}

TEST(RebuildPage, DrawsTheFullMediaBoxAroundASmallerCropBox)
{
    // Red fills exactly the crop box, 153 198 to 459 594; the green squares sit in the media box's
    // lower-left and upper-right corners, outside the crop box.
    const std::string drawing = "1 0 0 rg 153 198 306 396 re f 0 1 0 rg 0 0 100 100 re f 512 692 100 100 re f";
    struct Row
    {
        const char *name;
        bool inTransparencyGroup;
    };
    const Row rows[] = {{"page content", false}, {"transparency group", true}};
    TestFolder folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fixture::PdfBuilder builder;
        fixture::Page page;
        page.cropBox = "[153 198 459 594]";
        if (row.inTransparencyGroup) {
            // The same drawing inside a transparency group form that spans the page, so the group
            // path must also draw outside the crop box.
            const int group = builder.addStream(
                "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Group << /S /Transparency /I true >>", drawing);
            page.resources = "/XObject << /G " + std::to_string(group) + " 0 R >>";
            page.content = "/G Do";
        } else {
            page.content = drawing;
        }
        builder.addPage(page);
        const auto pdf = folder / (std::string(row.name) + ".pdf");
        builder.write(pdf);

        const JPEGImage picture = flattenedPicture(pdf);
        // Green at 0.05 and at 0.95 shows that the picture covers the full media box; a picture of
        // the crop box alone would be red at all of these points.
        EXPECT_TRUE(colourNear(picture.atPagePosition(0.5, 0.5), red));
        EXPECT_TRUE(colourNear(picture.atPagePosition(0.05, 0.05), green));
        EXPECT_TRUE(colourNear(picture.atPagePosition(0.95, 0.95), green));
        EXPECT_TRUE(colourNear(picture.atPagePosition(0.05, 0.95), white));
    }
}

// The picture is drawn from the unrotated media box, and the output page keeps the media box's
// own width and height; it carries the source's rotation so that viewers turn it as they turn the source.
TEST(RebuildPage, RotatedPagesArePaintedUprightAndKeepTheirRotation)
{
    struct Row
    {
        const char *name;
        int rotate;
        const char *pageTreeEntries;
        int outputRotation;
    };
    // -90 must come out as 270, and a rotation set only on the page tree must be carried over to
    // the page.
    const Row rows[] = {
        {"rotate 90", 90, "", 90},
        {"rotate 180", 180, "", 180},
        {"rotate 270", 270, "", 270},
        {"rotate -90", -90, "", 270},
        {"rotate 90 inherited from the page tree", 0, "/Rotate 90", 90},
    };
    TestFolder folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fixture::Page page;
        page.rotate = row.rotate;
        page.content = quarters(0, 0);
        const auto pdf = folder / (std::string(row.name) + ".pdf");
        fixture::writeDocument(pdf, {page}, row.pageTreeEntries);
        // Only the rotation differs from letterAtCompact: width and height are not swapped, and
        // expectQuarters must still find the pattern upright.
        ExpectedPage expected = letterAtCompact;
        expected.rotation = row.outputRotation;
        expectQuarters(flattenedPicture(pdf, expected));
    }
}

TEST(RebuildPage, AnnotationAppearancesAreDrawn)
{
    TestFolder folder;
    fixture::PdfBuilder builder;
    // The appearance is blue over a 306 x 396 box; shown through the annotation's Rect it lands on
    // the upper-right quarter, so the blue that expectQuarters looks for comes only from the
    // annotation.
    const int appearance =
        builder.addStream("/Type /XObject /Subtype /Form /BBox [0 0 306 396]", "0 0 1 rg 0 0 306 396 re f");
    fixture::Page page;
    page.content = "1 0 0 rg 0 0 306 396 re f";
    page.annotations = {builder.addObject("<< /Type /Annot /Subtype /Square /Rect [306 396 612 792] /F 4 /AP << /N " +
                                          std::to_string(appearance) + " 0 R >> >>")};
    builder.addPage(page);
    builder.write(folder / "annotated.pdf");

    expectQuarters(flattenedPicture(folder / "annotated.pdf"));
}

TEST(RebuildPage, TransparentAreasComeOutWhite)
{
    TestFolder folder;
    fixture::PdfBuilder builder;
    // Fill opacity 0.5, used both on the page and inside the group's own resources.
    const std::string halfOpaque = "/Half << /Type /ExtGState /ca 0.5 >>";
    // Blue at half opacity inside a transparency group, upper right.
    const int group =
        builder.addStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /ExtGState << " +
                              halfOpaque + " >> >> /Group << /S /Transparency /I true >>",
                          "/Half gs 0 0 1 rg 306 396 306 396 re f");
    // A luminosity mask that is opaque over the left half of the upper-left quarter only.
    const int mask = builder.addStream(
        "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Group << /S /Transparency /CS /DeviceGray >>",
        "1 g 0 396 153 396 re f");
    fixture::Page page;
    const std::string masked =
        "/Masked << /Type /ExtGState /SMask << /Type /Mask /S /Luminosity /G " + std::to_string(mask) + " 0 R >> >>";
    page.resources =
        "/ExtGState << " + halfOpaque + " " + masked + " >> /XObject << /G " + std::to_string(group) + " 0 R >>";
    // Red at half opacity over the white page gives about 255, 128, 128: each channel is half red
    // plus half white, for example 0.5 x 0 + 0.5 x 255 for green.
    page.content = "q /Half gs 1 0 0 rg 0 0 306 396 re f Q /G Do q /Masked gs 0 1 0 rg 0 396 306 396 re f Q";
    builder.addPage(page);
    builder.write(folder / "transparent.pdf");

    const JPEGImage picture = flattenedPicture(folder / "transparent.pdf");
    EXPECT_TRUE(colourNear(picture.atPagePosition(0.25, 0.25), {255, 128, 128}));
    EXPECT_TRUE(colourNear(picture.atPagePosition(0.75, 0.75), {128, 128, 255}));
    // Inside the mask's filled strip the luminosity is 1, so green shows at x 0.125; at 0.375 the
    // mask draws nothing, the green is hidden and white remains.
    EXPECT_TRUE(colourNear(picture.atPagePosition(0.125, 0.75), green));
    EXPECT_TRUE(colourNear(picture.atPagePosition(0.375, 0.75), white));
    EXPECT_TRUE(colourNear(picture.atPagePosition(0.75, 0.25), white));
}

TEST(RebuildPage, KnockoutGroupsKeepTheirMeaning)
{
    // Red over the whole group, then blue over its right half. In a knockout group the blue
    // replaces the red instead of blending with it.
    struct Row
    {
        const char *name;
        const char *opacity;
        Rgb left;
        Rgb right;
    };
    // For the half-opaque row, the left side is red at half over white; on the right, the knockout
    // blue replaces the red inside the group, so only half blue over white shows, with no red
    // mixed in.
    const Row rows[] = {
        {"opaque fills", "1", red, blue},
        {"half-opaque fills", "0.5", {255, 128, 128}, {128, 128, 255}},
    };
    TestFolder folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fixture::PdfBuilder builder;
        const int group = builder.addStream(
            "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /ExtGState << /A << /ca " +
                std::string(row.opacity) + " >> >> >> /Group << /S /Transparency /K true >>",
            "/A gs 1 0 0 rg 0 0 612 792 re f 0 0 1 rg 306 0 306 792 re f");
        fixture::Page page;
        page.resources = "/XObject << /G " + std::to_string(group) + " 0 R >>";
        page.content = "/G Do";
        builder.addPage(page);
        const auto pdf = folder / (std::string(row.name) + ".pdf");
        builder.write(pdf);

        const JPEGImage picture = flattenedPicture(pdf);
        EXPECT_TRUE(colourNear(picture.atPagePosition(0.25, 0.5), row.left));
        EXPECT_TRUE(colourNear(picture.atPagePosition(0.75, 0.5), row.right));
    }
}

TEST(RebuildPage, PictureSizeAndJpegQualityFollowThePreset)
{
    // libjpeg's standard luminance table, scaled by the encoder for a quality from 1 to 100.
    const auto standardLuminanceSum = [](int quality) {
        static const int base[64] = {
            16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
            69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
            81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99,
        };
        // The rows use qualities 92, 80 and 65, which give scales of 16, 40 and 70; at 65 an entry
        // of 16 becomes (16 x 70 + 50) / 100 = 11 after integer division.
        const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
        int sum = 0;
        for (int value : base)
            sum += std::clamp((value * scale + 50) / 100, 1, 255);
        return sum;
    };
    struct Row
    {
        QualityPreset preset;
        int pixelWidth, pixelHeight;
        int jpegQuality;
    };
    // Pixel sizes for a letter page at 300, 200 and 150 dots per inch, with the JPEG quality given
    // as a whole number out of 100.
    const Row rows[] = {
        {QualityPreset::high, 2550, 3301, 92},
        {QualityPreset::balanced, 1700, 2200, 80},
        {QualityPreset::compact, 1275, 1651, 65},
    };
    TestFolder folder;
    fixture::writeDocument(folder / "letter.pdf", {fixture::filledPage("0.2 0.6 0.4")});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.preset.rawValue());
        const auto output = folder / (std::string(row.preset.rawValue()) + ".pdf");
        PDFRasterizer::rebuild(folder / "letter.pdf", output, row.preset, {}, [] { return false; });
        expectFlattenedOutput(output, {{612, 792, row.pixelWidth, row.pixelHeight}});
        const auto scratch = folder / (std::string(row.preset.rawValue()) + "-pictures");
        std::filesystem::create_directory(scratch);
        const auto jpegs = pdftools::extractJpegs(output, scratch);
        ASSERT_EQ(jpegs.size(), 1u);
        // Comparing the sum of the written JPEG's luminance quantizer table with the expected sum
        // checks that the preset's quality reached the encoder.
        EXPECT_EQ(luminanceQuantizerSum(jpegs.front()), standardLuminanceSum(row.jpegQuality));
    }
}

TEST(RebuildPage, PageFailuresNameThePageAndLeaveNothing)
{
    struct Row
    {
        const char *name;
        const char *failingBox;
        int failingPage;
        PDFProcessingError expected;
    };
    // Failures fall on page 2 or page 3, after earlier pages have been drawn, so the empty output
    // folder shows that finished pages are discarded too; the error carries the page number
    // counted from 1.
    const Row rows[] = {
        {"page too large", "[0 0 14400 14400]", 2, PDFProcessingError::makePageTooLarge(2, 32000001)},
        {"zero width", "[0 0 0 792]", 3, PDFProcessingError::makeCannotRenderPage(3)},
        {"zero height", "[0 0 612 0]", 2, PDFProcessingError::makeCannotRenderPage(2)},
    };
    TestFolder source;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<fixture::Page> pages(3, fixture::filledPage("0 0 1"));
        pages[size_t(row.failingPage - 1)].mediaBox = row.failingBox;
        const auto pdf = source / (std::string(row.name) + ".pdf");
        fixture::writeDocument(pdf, pages);
        TestFolder output;
        EXPECT_EQ(thrownError([&] {
                      PDFRasterizer::rebuild(pdf, output / "out.pdf", QualityPreset::compact, {}, [] { return false; });
                  }),
                  row.expected);
        EXPECT_EQ(output.names(), std::vector<std::string>{});
    }
}

TEST(RebuildPage, PagesWithoutColourAreWrittenAsGreyImages)
{
    // A grey page (0.4 comes out of colour management a step off neutral), the same with a
    // small red square, a white page.
    TestFolder folder;
    fixture::Page grey;
    // A mid-grey page with a black bar; the marked copy adds a 2 x 2 point red square, so one
    // small coloured patch must be enough to make a page RGB.
    grey.content = "0.4 g 0 0 612 792 re f 0 g 72 700 400 12 re f";
    fixture::Page marked = grey;
    marked.content += " 1 0 0 rg 300 300 2 2 re f";
    fixture::Page white;
    fixture::writeDocument(folder / "in.pdf", {grey, marked, white});

    pagrex::PDFRasterizer::rebuild(folder / "in.pdf", folder / "out.pdf", QualityPreset::compact, {},
                                   [] { return false; });

    const std::vector<pdftools::ImageEntry> images = pdftools::images(folder / "out.pdf");
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].colour, "gray");
    EXPECT_EQ(images[1].colour, "rgb");
    EXPECT_EQ(images[2].colour, "gray");
    // Whatever colour each image uses, the file must also pass the qpdf check with exit code 0.
    EXPECT_EQ(pdftools::qpdfCheck(folder / "out.pdf").exitCode, 0);
}
