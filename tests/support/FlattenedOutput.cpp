/*
 * Checks a flattened PDF from the outside through the pdftools helpers: a qpdf structure check,
 * the pdfinfo summary, the image list, and an uncompressed dump of the objects. It also decodes
 * the page JPEGs and compares colours channel by channel.
 */
#include "FlattenedOutput.h"

#include "PDFTools.h"

#include <cstdlib>

void expectFlattenedOutput(const std::filesystem::path &pdf, const std::vector<ExpectedPage> &pages)
{
    const auto check = pdftools::qpdfCheck(pdf);
    EXPECT_EQ(check.exitCode, 0) << check.output;

    const auto summary = pdftools::summary(pdf);
    EXPECT_EQ(summary.creator, "Pagrex");
    // These are ASSERTs because the loop below indexes the boxes, the rotations and the images by
    // page. A count mismatch must stop the test before any out-of-range read.
    ASSERT_EQ(summary.pageCount, int(pages.size()));
    ASSERT_EQ(summary.mediaBoxes.size(), pages.size());
    ASSERT_EQ(summary.rotations.size(), pages.size());

    const auto images = pdftools::images(pdf);
    ASSERT_EQ(images.size(), pages.size()) << "one picture per page";
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i + 1);
        const auto &box = summary.mediaBoxes[i];
        const auto &page = pages[i];
        // pdfinfo prints boxes to two decimals.
        EXPECT_NEAR(box.x0, 0.0, 0.006);
        EXPECT_NEAR(box.y0, 0.0, 0.006);
        EXPECT_NEAR(box.x1, page.width, 0.006);
        EXPECT_NEAR(box.y1, page.height, 0.006);
        EXPECT_EQ(summary.rotations[i], page.rotation);
        EXPECT_EQ(images[i].page, int(i) + 1);
        EXPECT_EQ(images[i].encoding, "jpeg");
        EXPECT_NEAR(images[i].width, page.pixelWidth, page.pixelTolerance);
        EXPECT_NEAR(images[i].height, page.pixelHeight, page.pixelTolerance);
    }

    const std::string objects = pdftools::uncompressedText(pdf);
    // The search covers the whole uncompressed file, so one of these keys anywhere fails the test,
    // not only on a page.
    for (const char *key : {"/Annots", "/Font", "/AcroForm", "/Outlines"})
        EXPECT_EQ(objects.find(key), std::string::npos) << key << " survived flattening";
}

std::vector<JPEGImage> pagePictures(const std::filesystem::path &pdf, const std::filesystem::path &scratch)
{
    std::vector<JPEGImage> pictures;
    for (const auto &file : pdftools::extractJpegs(pdf, scratch))
        pictures.emplace_back(file);
    return pictures;
}

testing::AssertionResult colourNear(const Rgb &actual, const Rgb &expected, int tolerance)
{
    // Every channel must be within tolerance. With the default 24, (200,100,50) against
    // (220,100,50) passes, while a green off by 30 fails.
    if (std::abs(actual.red - expected.red) <= tolerance && std::abs(actual.green - expected.green) <= tolerance &&
        std::abs(actual.blue - expected.blue) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}
