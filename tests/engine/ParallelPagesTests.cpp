// Pages drawn on several workers at once: the same file as one worker writes, the failure a
// one-at-a-time run would report, and a prompt end on failure and on cancel.
#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "HostilePDF.h"
#include "PDFRasterizer.h"
#include "PageLimits.h"
#include "RunRecorder.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

const std::vector<int> workerCounts = {1, 2, 3, 8};

// Flattens pdf with the number of workers into folder; the error, or nothing on success.
std::optional<PDFProcessingError> flattenError(const std::filesystem::path &pdf, const std::filesystem::path &output,
                                               int workers, RunRecorder &recorder)
{
    return thrownError([&] {
        PDFRasterizer::rebuild(pdf, output, QualityPreset::compact, recorder.progress(), recorder.shouldCancel(),
                               workers);
    });
}

} // namespace

TEST(ParallelPages, TheOutputDoesNotDependOnTheNumberOfWorkers)
{
    // Pages of different sizes, colours, rotations and cost, so that workers finish out of order;
    // flat colour (stored for every pixel) and stripes of colour (dense, stored averaged).
    TestFolder folder;
    fixture::PdfBuilder builder;
    std::string stripes;
    for (int x = 0; x < 400; x += 2)
        stripes += (x % 4 ? "1 0 0" : "0 0 1") + std::string(" rg ") + std::to_string(x) + " 0 1 400 re f\n";
    for (int i = 0; i < 24; ++i) {
        fixture::Page page = fixture::filledPage(i % 2 ? "1 0 0" : "0 0.5 1", 100 + 60 * (i % 7), 100 + 90 * (i % 5));
        page.rotate = 90 * (i % 4);
        if (i % 6 == 3)
            page.content += "\n" + stripes;
        if (i % 5 == 0)
            page = fixture::nestedFormsPage(builder, 40, "0.2 g 10 10 " + std::to_string(10 * i) + " 80 re f");
        builder.addPage(page);
    }
    builder.write(folder / "in.pdf");

    std::string first;
    for (int workers : workerCounts) {
        SCOPED_TRACE(workers);
        const std::filesystem::path output = folder / ("out-" + std::to_string(workers) + ".pdf");
        RunRecorder recorder;
        ASSERT_EQ(flattenError(folder / "in.pdf", output, workers, recorder), std::nullopt);
        EXPECT_EQ(recorder.reports, progressReports(24, 24));
        if (first.empty())
            first = readFile(output);
        else
            EXPECT_TRUE(readFile(output) == first) << "differs from the file one worker wrote";
    }
}

TEST(ParallelPages, TheFirstFailingPageInPageOrderIsReported)
{
    // Page 2 fails while it is drawn; page 4 fails at once, long before page 2 does.
    TestFolder folder;
    fixture::PdfBuilder builder;
    builder.addPage(fixture::filledPage("0 0 1"));
    builder.addPage(fixture::nestedFormsPage(builder, 100, "0 0 1 rg 0 0 9 9 re f"));
    builder.addPage(fixture::filledPage("0 0 1"));
    builder.addPage(fixture::filledPage("0 0 1", 40000, 100));
    builder.write(folder / "in.pdf");

    for (int workers : workerCounts) {
        SCOPED_TRACE(workers);
        RunRecorder recorder;
        EXPECT_EQ(flattenError(folder / "in.pdf", folder / "out.pdf", workers, recorder),
                  PDFProcessingError::makeCannotRenderPage(2));
        EXPECT_EQ(recorder.reports, progressReports(4, 1));
        EXPECT_EQ(folder.names(), std::vector<std::string>{"in.pdf"});
    }
}

TEST(ParallelPages, AFailureStopsPagesThatWouldNeverEnd)
{
    // Workers are inside the endless pages 3 and 4 when page 2 fails: they must stop.
    TestFolder folder;
    fixture::PdfBuilder builder;
    builder.addPage(fixture::filledPage("0 0 1"));
    builder.addPage(fixture::filledPage("0 0 1", 40000, 100));
    builder.addPage(fixture::endlessPage(builder));
    builder.addPage(fixture::endlessPage(builder));
    builder.write(folder / "in.pdf");

    RunRecorder recorder;
    EXPECT_EQ(flattenError(folder / "in.pdf", folder / "out.pdf", 4, recorder),
              PDFProcessingError::makePageTooLarge(2, pagrex::maximumPixelsPerPage + 1));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"in.pdf"});
}

TEST(ParallelPages, CancelStopsEveryWorker)
{
    // After page 1 is written the run is cancelled, with every other worker in an endless page.
    TestFolder folder;
    fixture::PdfBuilder builder;
    builder.addPage(fixture::filledPage("0 0 1"));
    for (int i = 0; i < 3; ++i)
        builder.addPage(fixture::endlessPage(builder));
    builder.write(folder / "in.pdf");

    for (int workers : {2, 4}) {
        SCOPED_TRACE(workers);
        RunRecorder recorder{1};
        EXPECT_EQ(flattenError(folder / "in.pdf", folder / "out.pdf", workers, recorder),
                  PDFProcessingError(PDFProcessingError::cancelled));
        EXPECT_EQ(recorder.reports, progressReports(4, 1));
        EXPECT_EQ(recorder.queriesAfterYes, 0);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"in.pdf"});
    }
}
