/*
 * Tests how rebuild reports progress, asks whether to cancel and behaves when stopped, using
 * RunRecorder to log each report and query and to answer yes after a set number of pages. Also
 * covers a missing progress callback, a page that only cancellation can end, page order and sizes
 * over thirty pages, and four runs on separate documents in separate threads.
 */
#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "FlattenedOutput.h"
#include "HostilePDF.h"
#include "PDFRasterizer.h"
#include "RunRecorder.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <thread>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

TEST(Rebuild, ReportsEveryPageAndAsksBeforeEachPageAndAfterTheLast)
{
    TestFolder source, output;
    fixture::writeFilledDocument(source / "three.pdf", 3);
    RunRecorder recorder;

    const auto result = PDFRasterizer::rebuild(source / "three.pdf", output / "three-flattened.pdf",
                                               QualityPreset::compact, recorder.progress(), recorder.shouldCancel());

    // Three pages must give the reports from progressReports(3, 3), and the queries must fall at
    // the counts from countsUpTo(3), as the title says: before each page and once after the last.
    EXPECT_EQ(recorder.reports, progressReports(3, 3));
    EXPECT_EQ(recorder.askedAt(), countsUpTo(3));
    EXPECT_EQ(result.pageCount, 3);
    EXPECT_EQ(result.outputURL, output / "three-flattened.pdf");
    EXPECT_EQ(result.byteCount, std::int64_t(std::filesystem::file_size(output / "three-flattened.pdf")));
    EXPECT_EQ(output.names(), std::vector<std::string>{"three-flattened.pdf"});
    expectFlattenedOutput(output / "three-flattened.pdf",
                          std::vector<ExpectedPage>(3, ExpectedPage{612, 792, 1275, 1651}));
}

TEST(Rebuild, RunsWithoutAProgressCallback)
{
    TestFolder folder;
    fixture::writeFilledDocument(folder / "in.pdf", 2);
    // An empty ProgressCallback is accepted, and the run still writes both pages.
    const auto result =
        PDFRasterizer::rebuild(folder / "in.pdf", folder / "out.pdf", QualityPreset::compact, {}, [] { return false; });
    EXPECT_EQ(result.pageCount, 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "out.pdf"));
}

TEST(Rebuild, CancellationLeavesNothingBehind)
{
    struct Row
    {
        const char *name;
        int cancelAfterPages;
        int lastReported;
    };
    // Cancelling after the last page must still fail with cancelled and leave no output, so a yes
    // at the final query throws away a finished document.
    const Row rows[] = {
        {"on the first query", 0, 0},
        {"before the second page", 1, 1},
        {"after the last page", 3, 3},
    };
    TestFolder source;
    fixture::writeFilledDocument(source / "three.pdf", 3);
    const std::string original = readFile(source / "three.pdf");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder output;
        RunRecorder recorder{row.cancelAfterPages};
        EXPECT_EQ(thrownError([&] {
                      PDFRasterizer::rebuild(source / "three.pdf", output / "out.pdf", QualityPreset::compact,
                                             recorder.progress(), recorder.shouldCancel());
                  }),
                  PDFProcessingError(PDFProcessingError::cancelled));
        EXPECT_EQ(recorder.reports, progressReports(3, row.lastReported));
        // A queriesAfterYes of 0 means that once cancellation is answered yes, rebuild asks no
        // more.
        EXPECT_TRUE(recorder.answeredYes);
        EXPECT_EQ(recorder.queriesAfterYes, 0);
        EXPECT_EQ(output.names(), std::vector<std::string>{});
        EXPECT_EQ(readFile(source / "three.pdf"), original);
    }
}

TEST(Rebuild, CancelStopsAPageThatWouldNeverEnd)
{
    TestFolder source, output;
    // 2^40 runs of a path that paints nothing: only a stop can end the page.
    fixture::writeEndlessPage(source / "endless.pdf");
    // No before the page, yes when first asked while it is drawn; once more, a failing query.
    int queries = 0;
    // The first query, before the page, answers no; the second comes while the page is being drawn
    // and answers yes, so the query must be polled during drawing.
    const auto yesWhileDrawn = [&queries] { return ++queries > 1; };
    const auto failsWhileDrawn = [&queries] {
        if (++queries > 1)
            throw std::runtime_error("the query failed");
        return false;
    };
    RunRecorder recorder;
    EXPECT_EQ(thrownError([&] {
                  PDFRasterizer::rebuild(source / "endless.pdf", output / "out.pdf", QualityPreset::compact,
                                         recorder.progress(), yesWhileDrawn);
              }),
              PDFProcessingError(PDFProcessingError::cancelled));
    // One page in all and none completed: the stop came inside the first page.
    EXPECT_EQ(recorder.reports, progressReports(1, 0));
    EXPECT_EQ(output.names(), std::vector<std::string>{});

    // Reset so that the failing query again answers no before the page and throws only while the
    // page is drawn; the exception must come out as runtime_error, not as a PDFProcessingError.
    queries = 0;
    EXPECT_THROW(
        PDFRasterizer::rebuild(source / "endless.pdf", output / "out.pdf", QualityPreset::compact, {}, failsWhileDrawn),
        std::runtime_error);
    EXPECT_EQ(output.names(), std::vector<std::string>{});
}

TEST(Rebuild, KeepsEveryPageInSourceOrderWithItsOwnSize)
{
    TestFolder folder;
    std::vector<fixture::Page> pages;
    std::vector<ExpectedPage> expected;
    for (int i = 0; i < 30; ++i) {
        // Six widths by five heights in steps of 72 points: i = 7 gives a 144 x 144 page, and i =
        // 29 gives 432 x 360.
        const int width = 72 * (1 + i % 6);
        const int height = 72 * (1 + i / 6);
        fixture::Page page;
        page.mediaBox = "[0 0 " + std::to_string(width) + " " + std::to_string(height) + "]";
        page.content = "0 0 1 rg 0 0 " + std::to_string(width) + " " + std::to_string(height) + " re f";
        pages.push_back(page);
        // At compact's 150 dpi, each expected pixel side is the point size times 150 / 72, rounded
        // up.
        const double scale = 150.0 / 72.0;
        expected.push_back(
            {double(width), double(height), int(std::ceil(width * scale)), int(std::ceil(height * scale))});
    }
    fixture::writeDocument(folder / "many.pdf", pages);

    const auto result = PDFRasterizer::rebuild(folder / "many.pdf", folder / "many-flattened.pdf",
                                               QualityPreset::compact, {}, [] { return false; });

    EXPECT_EQ(result.pageCount, 30);
    expectFlattenedOutput(folder / "many-flattened.pdf", expected);
}

TEST(Rebuild, RunsOnDifferentDocumentsInParallel)
{
    TestFolder folder;
    constexpr int runs = 4;
    for (int i = 0; i < runs; ++i)
        fixture::writeFilledDocument(folder / ("in-" + std::to_string(i) + ".pdf"), 3 + i);
    std::vector<std::optional<pagrex::PDFProcessingResult>> results(runs);
    std::vector<std::string> failures(runs);
    std::vector<std::thread> threads;
    for (int i = 0; i < runs; ++i) {
        // Each thread writes only its own slots of results and failures, and exceptions are caught
        // so that a failure becomes a message on the assertion instead of ending the process.
        threads.emplace_back([&, i] {
            const std::string name = std::to_string(i) + ".pdf";
            try {
                results[size_t(i)] = PDFRasterizer::rebuild(folder / ("in-" + name), folder / ("out-" + name),
                                                            QualityPreset::compact, {}, [] { return false; });
            } catch (const std::exception &error) {
                failures[size_t(i)] = error.what();
            }
        });
    }
    // All threads are joined before any result is read.
    for (auto &thread : threads)
        thread.join();
    for (int i = 0; i < runs; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(results[size_t(i)].has_value()) << failures[size_t(i)];
        EXPECT_EQ(results[size_t(i)]->pageCount, 3 + i);
        expectFlattenedOutput(folder / ("out-" + std::to_string(i) + ".pdf"),
                              std::vector<ExpectedPage>(size_t(3 + i), ExpectedPage{612, 792, 1275, 1651}));
    }
}
