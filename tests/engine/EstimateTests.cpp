#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "HostilePDF.h"
#include "PDFRasterizer.h"
#include "RefusedInputs.h"
#include "RunRecorder.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

// Points TMPDIR at a file, where nothing can be created, for the life of the test: an estimate
// writes nothing anywhere, so it works all the same. The source folder shows what it leaves.
class Estimate : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const char *previous = std::getenv("TMPDIR"))
            m_previousTmpdir = previous;
        writeFile(m_unusable / "file", "");
        setenv("TMPDIR", (m_unusable / "file").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_previousTmpdir)
            setenv("TMPDIR", m_previousTmpdir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // Made before TMPDIR changes, as every folder of these tests must be.
    TestFolder m_source;
    TestFolder m_output;

private:
    TestFolder m_unusable;
    std::optional<std::string> m_previousTmpdir;
};

} // namespace

TEST_F(Estimate, EqualsTheSizeOfARealRebuildAndWritesNothing)
{
    fixture::writeFilledDocument(m_source / "three.pdf", 3);
    for (QualityPreset preset : QualityPreset::allCases()) {
        SCOPED_TRACE(preset.rawValue());
        RunRecorder recorder;
        const std::int64_t estimate =
            PDFRasterizer::estimateSize(m_source / "three.pdf", preset, recorder.progress(), recorder.shouldCancel());
        EXPECT_EQ(recorder.reports, progressReports(3, 3));
        EXPECT_EQ(recorder.askedAt(), countsUpTo(3));
        EXPECT_EQ(m_source.names(), std::vector<std::string>{"three.pdf"});

        const auto output = m_output / (std::string(preset.rawValue()) + ".pdf");
        const auto result = PDFRasterizer::rebuild(m_source / "three.pdf", output, preset, {}, [] { return false; });
        EXPECT_EQ(estimate, result.byteCount);
        EXPECT_EQ(estimate, std::int64_t(std::filesystem::file_size(output)));
    }
}

TEST_F(Estimate, FailuresWriteNothing)
{
    for (const RefusedInput &input : refusedInputs()) {
        SCOPED_TRACE(input.name);
        const auto pdf = m_source / (std::string(input.name) + ".pdf");
        input.write(pdf);
        const std::vector<std::string> before = m_source.names();
        EXPECT_EQ(
            thrownError([&] { PDFRasterizer::estimateSize(pdf, QualityPreset::compact, {}, [] { return false; }); }),
            PDFProcessingError(input.expected));
        EXPECT_EQ(m_source.names(), before);
    }
}

TEST_F(Estimate, CancellationWritesNothing)
{
    fixture::writeFilledDocument(m_source / "three.pdf", 3);
    for (int cancelAfterPages : {0, 1, 3}) {
        SCOPED_TRACE(cancelAfterPages);
        RunRecorder recorder{cancelAfterPages};
        EXPECT_EQ(thrownError([&] {
                      PDFRasterizer::estimateSize(m_source / "three.pdf", QualityPreset::compact, recorder.progress(),
                                                  recorder.shouldCancel());
                  }),
                  PDFProcessingError(PDFProcessingError::cancelled));
        EXPECT_EQ(m_source.names(), std::vector<std::string>{"three.pdf"});
    }
}

TEST_F(Estimate, CancelStopsAPageThatWouldNeverEnd)
{
    fixture::writeEndlessPage(m_source / "endless.pdf");
    int queries = 0;
    EXPECT_EQ(thrownError([&] {
                  PDFRasterizer::estimateSize(m_source / "endless.pdf", QualityPreset::compact, {},
                                              [&queries] { return ++queries > 1; });
              }),
              PDFProcessingError(PDFProcessingError::cancelled));
    EXPECT_EQ(m_source.names(), std::vector<std::string>{"endless.pdf"});
}
