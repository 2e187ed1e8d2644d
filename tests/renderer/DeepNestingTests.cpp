// Content nested deep: what MuPDF draws is drawn; what it would leave out, or walk with
// recursion and time that have no bound, fails the page instead of crashing or blanking it.
#include "ContentNesting.h"
#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "FlattenedOutput.h"
#include "HostilePDF.h"
#include "PDFRasterizer.h"
#include "ResourceNesting.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

const std::string blueSquare = "0 0 1 rg 0 0 612 792 re f";

std::optional<PDFProcessingError> flattenError(const std::filesystem::path &pdf, const std::filesystem::path &output)
{
    return thrownError([&] { PDFRasterizer::rebuild(pdf, output, QualityPreset::compact, {}, [] { return false; }); });
}

} // namespace

TEST(DeepNesting, ResourcesNestedToTheLimitAreAcceptedAndDeeperRefused)
{
    // Only the outermost form is drawn: the depth lies in the resources alone, which MuPDF walks
    // when it loads the page, far deeper than any content it draws.
    struct Row
    {
        int depth;
        bool accepted;
    };
    for (const Row row : {Row{pagrex::maximumContentNesting + 1, true}, Row{pagrex::maximumResourceNesting, true},
                          Row{pagrex::maximumResourceNesting + 1, false}, Row{100'000, false}}) {
        SCOPED_TRACE(row.depth);
        TestFolder folder;
        fixture::writeNestedResources(folder / "in.pdf", row.depth);
        const auto error = flattenError(folder / "in.pdf", folder / "out.pdf");
        if (row.accepted)
            EXPECT_EQ(error, std::nullopt);
        else
            EXPECT_EQ(error, PDFProcessingError::makeCannotRenderPage(1));
    }
}

TEST(DeepNesting, FormsMuPDFDrawsAreDrawnAndDeeperOnesRefusedNotLeftOut)
{
    TestFolder folder;
    fixture::writeNestedForms(folder / "drawn.pdf", 60, blueSquare);
    ASSERT_EQ(flattenError(folder / "drawn.pdf", folder / "drawn-out.pdf"), std::nullopt);
    const std::vector<JPEGImage> pictures = pagePictures(folder / "drawn-out.pdf", folder.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(colourNear(pictures[0].atPagePosition(0.5, 0.5), Rgb{0, 0, 255}));

    // Past its exception stack MuPDF would draw a white page and call it done.
    fixture::writeNestedForms(folder / "deep.pdf", 100, blueSquare);
    EXPECT_EQ(flattenError(folder / "deep.pdf", folder / "deep-out.pdf"), PDFProcessingError::makeCannotRenderPage(1));
    // Content deeper than the limit is refused before MuPDF loads the page.
    fixture::writeNestedForms(folder / "deeper.pdf", pagrex::maximumContentNesting + 1, blueSquare);
    EXPECT_EQ(flattenError(folder / "deeper.pdf", folder / "deeper-out.pdf"),
              PDFProcessingError::makeCannotRenderPage(1));
}

TEST(DeepNesting, SharedAndCircularResourcesAreWalkedOnce)
{
    TestFolder folder;
    fixture::PdfBuilder builder;
    // Form n's resources name form n + 1 twice, 200 levels deep: 2^200 paths through 200
    // dictionaries. The page takes as long as its 200 forms, not its paths.
    std::string inner = std::to_string(builder.addStream("/Type /XObject /Subtype /Form /BBox [0 0 9 9]", "")) + " 0 R";
    for (int level = 0; level < 200; ++level)
        inner = std::to_string(builder.addStream("/Type /XObject /Subtype /Form /BBox [0 0 9 9] /Resources << "
                                                 "/XObject << /A " +
                                                     inner + " /B " + inner + " >> >>",
                                                 "")) +
                " 0 R";
    // And a form whose resources name itself.
    const int circular = builder.nextObjectNumber();
    builder.addStream("/Type /XObject /Subtype /Form /BBox [0 0 9 9] /Resources << /XObject << /Self " +
                          std::to_string(circular) + " 0 R >> >>",
                      "");
    fixture::Page page;
    page.resources = "/XObject << /Deep " + inner + " /Circular " + std::to_string(circular) + " 0 R >>";
    page.content = "/Deep Do /Circular Do " + blueSquare;
    builder.addPage(page);
    builder.write(folder / "shared.pdf");
    EXPECT_EQ(flattenError(folder / "shared.pdf", folder / "out.pdf"), std::nullopt);
}
