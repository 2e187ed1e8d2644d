// The renderer process behind every operation: a renderer that crashes, stalls or is refused a
// system call fails its own file with rendererStopped, leaves nothing behind, and the next
// operation gets a fresh one. The test switches are PAGREX_RENDER_TEST (the renderer's) and
// PAGREX_PAGE_TIME_LIMIT_MS (the engine's).
#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "HostilePDF.h"
#include "PDFRasterizer.h"
#include "RunRecorder.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;
namespace fs = std::filesystem;

namespace {

// Runs a full rebuild at the compact preset, with the recorder's progress and cancellation
// callbacks. Yields the error the run throws, or std::nullopt when it completes.
std::optional<PDFProcessingError> flattenError(const fs::path &pdf, const fs::path &output, RunRecorder &recorder)
{
    return thrownError([&] {
        PDFRasterizer::rebuild(pdf, output, QualityPreset::compact, recorder.progress(), recorder.shouldCancel());
    });
}

std::optional<PDFProcessingError> estimateError(const fs::path &pdf)
{
    // Estimates with no progress callback and a cancellation query that never says yes.
    return thrownError([&] { PDFRasterizer::estimateSize(pdf, QualityPreset::compact, {}, [] { return false; }); });
}

} // namespace

TEST(RendererProcess, ACrashFailsItsFileAtThePageAndTheNextOperationWorks)
{
    TestFolder folder;
    fixture::writeFilledDocument(folder / "in.pdf", 3);
    {
        // Scoped to this block, so the crash switch is gone by the time the fresh operation runs
        // below.
        const ScopedEnvironment crash("PAGREX_RENDER_TEST", "crash-on-page:2");
        RunRecorder recorder;
        EXPECT_EQ(flattenError(folder / "in.pdf", folder / "out.pdf", recorder),
                  PDFProcessingError::makeRendererStopped(2));
        // Only (0, 3) and (1, 3) are reported: page 1 completes, and the renderer dies on page 2
        // before any report for it.
        EXPECT_EQ(recorder.reports, progressReports(3, 1));
        // The estimate goes through the same renderer path and fails at the same page.
        EXPECT_EQ(estimateError(folder / "in.pdf"), PDFProcessingError::makeRendererStopped(2));
        // Neither an output nor a staging file is left beside the source.
        EXPECT_EQ(folder.names(), std::vector<std::string>{"in.pdf"});
    }
    RunRecorder recorder;
    EXPECT_EQ(flattenError(folder / "in.pdf", folder / "out.pdf", recorder), std::nullopt);
    // The unchanged file now gives reports 0 through 3 of 3, so a crash does not carry over to the
    // next renderer.
    EXPECT_EQ(recorder.reports, progressReports(3, 3));
}

TEST(RendererProcess, APageThatNeverFinishesIsStoppedAtTheTimeLimit)
{
    TestFolder folder;
    fixture::PdfBuilder builder;
    builder.addPage(fixture::filledPage("0 0 1"));
    builder.addPage(fixture::endlessPage(builder));
    builder.write(folder / "in.pdf");
    // The second page never finishes, so only the 1.5 s page limit can end the run.
    const ScopedEnvironment limit("PAGREX_PAGE_TIME_LIMIT_MS", "1500");
    // With two workers, both pages may be drawn at once. The error must still name page 2, and
    // only page 1 may be reported complete.
    for (int workers : {1, 2}) {
        SCOPED_TRACE(workers);
        RunRecorder recorder;
        EXPECT_EQ(thrownError([&] {
                      PDFRasterizer::rebuild(folder / "in.pdf", folder / "out.pdf", QualityPreset::compact,
                                             recorder.progress(), recorder.shouldCancel(), workers);
                  }),
                  PDFProcessingError::makeRendererStopped(2));
        EXPECT_EQ(recorder.reports, progressReports(2, 1));
        EXPECT_EQ(folder.names(), std::vector<std::string>{"in.pdf"});
    }
}

TEST(RendererProcess, ADocumentSlowerThanItsTimeLimitIsStopped)
{
    // Every page well within the page limit of 1.2 s; the document's, 1.2 s and 50 ms a page
    // (2.7 s), passes before the last of thirty pages that come every 100 ms.
    TestFolder folder;
    fixture::writeFilledDocument(folder / "in.pdf", 30);
    // Per the note above, the page limit is 1.2 s and the document limit adds 50 ms a page. At 100
    // ms a page, that runs out around page 27, long before 30 × 100 ms of drawing hits it.
    const ScopedEnvironment limit("PAGREX_PAGE_TIME_LIMIT_MS", "1200");
    const ScopedEnvironment slow("PAGREX_RENDER_TEST", "page-delay-ms:100");
    RunRecorder recorder;
    const std::optional<PDFProcessingError> error = flattenError(folder / "in.pdf", folder / "out.pdf", recorder);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCase(), PDFProcessingError::rendererStopped);
    // Timing varies, so only bounds are checked: past the first few pages, and before the last.
    EXPECT_GT(error->page(), 5);
    EXPECT_LT(error->page(), 30);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"in.pdf"});
}

TEST(RendererProcess, ARendererTheSandboxKillsFailsItsFileAlone)
{
    TestFolder folder;
    fixture::writeFilledDocument(folder / "in.pdf", 1);
    // The probe makes the renderer attempt a socket call, which the sandbox refuses by ending the
    // process. The error carries page 0 because inspection is at no page.
    const ScopedEnvironment socket("PAGREX_RENDER_TEST", "probe:socket");
    EXPECT_EQ(thrownError([&] { PDFRasterizer::inspect(folder / "in.pdf"); }),
              PDFProcessingError::makeRendererStopped(0));
}

TEST(RendererProcess, TheRendererGetsNothingOfTheEnvironmentButItsSwitches)
{
    // The probe crashes the renderer when anything else reached it.
    TestFolder folder;
    fixture::writeFilledDocument(folder / "in.pdf", 1);
    // Placed in the test's own environment; the probe would crash the renderer if this value
    // reached it.
    const ScopedEnvironment secret("PAGREX_TEST_SECRET", "a token");
    const ScopedEnvironment environment("PAGREX_RENDER_TEST", "probe:environment");
    // A page count of 1 means the probe found nothing extra and the renderer lived.
    EXPECT_EQ(PDFRasterizer::inspect(folder / "in.pdf").pageCount, 1);
}

TEST(RendererProcess, InspectingEachFileThroughOneRendererGivesWhatInspectGives)
{
    TestFolder folder;
    fixture::writeFilledDocument(folder / "one.pdf", 1);
    writeFile(folder / "text.pdf", "not a PDF");
    fixture::writeFilledDocument(folder / "three.pdf", 3);
    // One readable file, one non-PDF and one missing path, between two documents, so one renderer
    // must carry on past failures.
    const std::vector<fs::path> files = {folder / "one.pdf", folder / "text.pdf", folder / "missing.pdf",
                                         folder / "three.pdf"};
    const std::vector<PDFRasterizer::InspectionOutcome> outcomes = PDFRasterizer::inspectEach(files);
    ASSERT_EQ(outcomes.size(), files.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
        SCOPED_TRACE(files[index]);
        std::optional<PDFProcessingError> expected;
        int pageCount = 0;
        // A separate inspect of the same file is the reference for what inspectEach must give at
        // this index.
        try {
            pageCount = PDFRasterizer::inspect(files[index]).pageCount;
        } catch (const PDFProcessingError &error) {
            expected = error;
        }
        if (const auto *info = std::get_if<pagrex::PDFInputInfo>(&outcomes[index])) {
            EXPECT_EQ(expected, std::nullopt);
            EXPECT_EQ(info->pageCount, pageCount);
        } else {
            // Rethrows the stored exception so it can be compared with the error inspect threw.
            EXPECT_EQ(thrownError([&] { std::rethrow_exception(std::get<std::exception_ptr>(outcomes[index])); }),
                      expected);
        }
    }
}

TEST(RendererProcess, AFileThatStopsTheInspectingRendererFailsAloneAndTheNextGetsAFreshOne)
{
    // Each renderer crashes on the second file it is handed.
    TestFolder folder;
    std::vector<fs::path> files;
    for (const char *name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf"}) {
        fixture::writeFilledDocument(folder / name, 2);
        files.push_back(folder / name);
    }
    // Each renderer dies on its second file and a fresh one takes the next. So files 0, 2 and 4
    // come first to their renderer and succeed, while files 1 and 3 come second and fail.
    const ScopedEnvironment crash("PAGREX_RENDER_TEST", "crash-on-source:2");
    const std::vector<PDFRasterizer::InspectionOutcome> outcomes = PDFRasterizer::inspectEach(files);
    ASSERT_EQ(outcomes.size(), files.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
        SCOPED_TRACE(files[index]);
        if (index % 2 == 0) {
            ASSERT_TRUE(std::holds_alternative<pagrex::PDFInputInfo>(outcomes[index]));
            EXPECT_EQ(std::get<pagrex::PDFInputInfo>(outcomes[index]).pageCount, 2);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::exception_ptr>(outcomes[index]));
            EXPECT_EQ(thrownError([&] { std::rethrow_exception(std::get<std::exception_ptr>(outcomes[index])); }),
                      PDFProcessingError::makeRendererStopped(0));
        }
    }
}
