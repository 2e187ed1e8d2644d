// Files worked one after another with each file's renderer started while the one before it
// finishes: the same files and sizes as one operation per file, every failure in its own
// file's turn, each file as its name shows it in its turn, and no renderer or staging file left
// behind by a cancel or a skipped file.
#include "ChildProcesses.h"
#include "ErrorCapture.h"
#include "FileBatch.h"
#include "FixturePDF.h"
#include "RefusedInputs.h"
#include "RunRecorder.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

using pagrex::OutputSettings;
using pagrex::PDFProcessingError;
using pagrex::PDFProcessingResult;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;
namespace fs = std::filesystem;

namespace {

const auto never = [] { return false; };

// Renderers this process started that have not been waited for, ended or not.
std::size_t renderersLeft()
{
    return childProcesses(::getpid(), true).size();
}

fs::path outputFor(const fs::path &source)
{
    return source.parent_path() / (source.stem().string() + "-out.pdf");
}

std::optional<PDFProcessingError> batchError(PDFRasterizer::FileBatch &batch, std::size_t index,
                                             const std::vector<fs::path> &sources)
{
    return thrownError([&] { batch.rebuild(index, outputFor(sources[index]), {}, never); });
}

// Documents of one to three pages, so that some leave a worker idle from their first page.
std::vector<fs::path> writeSources(const TestFolder &folder)
{
    const std::vector<std::vector<std::pair<int, int>>> documents = {
        {{200, 300}}, {{300, 200}, {150, 150}}, {{400, 100}}, {{100, 100}, {120, 90}, {90, 120}}};
    std::vector<fs::path> sources;
    for (std::size_t index = 0; index < documents.size(); ++index) {
        sources.push_back(folder / ("source-" + std::to_string(index) + ".pdf"));
        fixture::writeDocument(sources.back(), fixture::filledPages(documents[index]));
    }
    return sources;
}

} // namespace

TEST(FileBatch, WritesAndEstimatesWhatOneOperationPerFileDoes)
{
    TestFolder folder;
    const std::vector<fs::path> sources = writeSources(folder);
    std::vector<std::string> expected;
    for (const fs::path &source : sources) {
        PDFRasterizer::rebuild(source, folder / "alone.pdf", QualityPreset::compact, {}, never, 1);
        expected.push_back(readFile(folder / "alone.pdf"));
        fs::remove(folder / "alone.pdf");
    }

    for (int workers : {1, 2, 3}) {
        SCOPED_TRACE(workers);
        {
            PDFRasterizer::FileBatch batch(sources, OutputSettings::from(QualityPreset::compact), workers);
            for (std::size_t index = 0; index < sources.size(); ++index) {
                RunRecorder recorder;
                const PDFProcessingResult result =
                    batch.rebuild(index, outputFor(sources[index]), recorder.progress(), recorder.shouldCancel());
                EXPECT_EQ(result.outputURL, outputFor(sources[index]));
                EXPECT_EQ(result.byteCount, std::int64_t(expected[index].size()));
                EXPECT_TRUE(readFile(result.outputURL) == expected[index]) << "file " << index << " differs";
                EXPECT_EQ(recorder.reports, progressReports(result.pageCount, result.pageCount));
                // The next file's renderer is started once a worker is idle: never with one.
                if (index + 1 < sources.size()) {
                    EXPECT_EQ(renderersLeft(), workers > 1 ? 1u : 0u);
                }
            }
        }
        EXPECT_EQ(renderersLeft(), 0u);
        for (const fs::path &source : sources)
            fs::remove(outputFor(source));

        PDFRasterizer::FileBatch batch(sources, OutputSettings::from(QualityPreset::compact), workers);
        for (std::size_t index = 0; index < sources.size(); ++index)
            EXPECT_EQ(batch.estimateSize(index, {}, never), std::int64_t(expected[index].size()));
    }
    EXPECT_FALSE(folder.holdsStagingFile());
}

TEST(FileBatch, ABrokenFileFailsInItsOwnTurnAndTheNextWorks)
{
    struct Row
    {
        std::string name;
        std::function<void(const fs::path &)> write;
        PDFProcessingError expected;
    };
    std::vector<Row> rows;
    for (const RefusedInput &input : refusedInputs())
        rows.push_back({input.name, input.write, PDFProcessingError(input.expected)});
    rows.push_back({"missing", [](const fs::path &) {}, PDFProcessingError(PDFProcessingError::unreadableInput)});
    // The test switch stops every renderer on its second page: only this file has one.
    rows.push_back({"stopping its renderer",
                    [](const fs::path &path) { fixture::writeFilledDocument(path, 2, 100, 100); },
                    PDFProcessingError::makeRendererStopped(2)});
    const ScopedEnvironment crash("PAGREX_RENDER_TEST", "crash-on-page:2");

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        const std::vector<fs::path> sources = {folder / "first.pdf", folder / "broken.pdf", folder / "last.pdf"};
        fixture::writeFilledDocument(sources[0], 1, 100, 100);
        row.write(sources[1]);
        fixture::writeFilledDocument(sources[2], 1, 100, 100);

        PDFRasterizer::FileBatch batch(sources, OutputSettings::from(QualityPreset::compact), 2);
        EXPECT_EQ(batchError(batch, 0, sources), std::nullopt);
        EXPECT_EQ(batchError(batch, 1, sources), row.expected);
        EXPECT_EQ(batchError(batch, 2, sources), std::nullopt);
        EXPECT_FALSE(folder.holdsStagingFile());
        EXPECT_FALSE(fs::exists(outputFor(sources[1])));
        EXPECT_TRUE(fs::exists(outputFor(sources[2])));
    }
}

TEST(FileBatch, EachFileIsWhatItsNameShowsInItsTurn)
{
    TestFolder folder;
    const std::vector<fs::path> sources = {folder / "first.pdf", folder / "later.pdf", folder / "replaced.pdf"};
    fixture::writeFilledDocument(sources[0], 1, 100, 100);
    fixture::writeFilledDocument(sources[2], 1, 100, 100);
    PDFRasterizer::FileBatch batch(sources, OutputSettings::from(QualityPreset::compact), 2);

    // The second file appears only after the batch tried to start it ahead.
    EXPECT_EQ(batch.rebuild(0, outputFor(sources[0]), {}, never).pageCount, 1);
    fixture::writeFilledDocument(sources[1], 2, 100, 100);
    EXPECT_EQ(batch.rebuild(1, outputFor(sources[1]), {}, never).pageCount, 2);
    // The third was started ahead, then saved anew under its name.
    fixture::writeFilledDocument(folder / "new.pdf", 3, 100, 100);
    fs::rename(folder / "new.pdf", sources[2]);
    EXPECT_EQ(batch.rebuild(2, outputFor(sources[2]), {}, never).pageCount, 3);
    EXPECT_EQ(renderersLeft(), 0u);
}

TEST(FileBatch, ACancelOrASkippedFileEndsTheRendererStartedAhead)
{
    TestFolder folder;
    const std::vector<fs::path> sources = {folder / "two.pdf", folder / "next.pdf", folder / "last.pdf"};
    fixture::writeFilledDocument(sources[0], 2, 100, 100);
    fixture::writeFilledDocument(sources[1], 3, 100, 100);
    fixture::writeFilledDocument(sources[2], 1, 100, 100);
    const std::vector<std::string> sourceNames = {"last.pdf", "next.pdf", "two.pdf"};

    // Cancelled after its last page, when the next file's renderer has started.
    for (bool estimate : {false, true}) {
        SCOPED_TRACE(estimate ? "estimate" : "flatten");
        {
            PDFRasterizer::FileBatch batch(sources, OutputSettings::from(QualityPreset::compact), 2);
            RunRecorder recorder{2};
            EXPECT_EQ(thrownError([&] {
                          if (estimate)
                              batch.estimateSize(0, recorder.progress(), recorder.shouldCancel());
                          else
                              batch.rebuild(0, outputFor(sources[0]), recorder.progress(), recorder.shouldCancel());
                      }),
                      PDFProcessingError(PDFProcessingError::cancelled));
            EXPECT_EQ(renderersLeft(), 1u);
        }
        EXPECT_EQ(renderersLeft(), 0u);
        EXPECT_EQ(folder.names(), sourceNames);
    }

    // The second file's turn is skipped: its renderer ends, and the third is opened in its own.
    PDFRasterizer::FileBatch batch(sources, OutputSettings::from(QualityPreset::compact), 2);
    EXPECT_EQ(batchError(batch, 0, sources), std::nullopt);
    EXPECT_EQ(renderersLeft(), 1u);
    EXPECT_EQ(batch.rebuild(2, outputFor(sources[2]), {}, never).pageCount, 1);
    EXPECT_EQ(renderersLeft(), 0u);
    EXPECT_FALSE(fs::exists(outputFor(sources[1])));
}
