#include "ErrorCapture.h"
#include "FixturePdf.h"
#include "HostilePdf.h"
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

// Points TMPDIR at a fresh folder for the life of the test, so that whatever the estimate
// leaves in the temporary directory can be seen.
class Estimate : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const char *previous = std::getenv("TMPDIR"))
            m_previousTmpdir = previous;
        setenv("TMPDIR", m_temporary.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_previousTmpdir)
            setenv("TMPDIR", m_previousTmpdir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    const TestFolder &temporary() const { return m_temporary; }

    TestFolder m_source;

private:
    TestFolder m_temporary;
    std::optional<std::string> m_previousTmpdir;
};

} // namespace

TEST_F(Estimate, EqualsTheSizeOfARealRebuildAndLeavesNothing)
{
    fixture::writeFilledDocument(m_source / "three.pdf", 3);
    for (QualityPreset preset : QualityPreset::allCases()) {
        SCOPED_TRACE(preset.rawValue());
        RunRecorder recorder;
        const std::int64_t estimate =
            PDFRasterizer::estimateSize(m_source / "three.pdf", preset, recorder.progress(), recorder.shouldCancel());
        EXPECT_EQ(recorder.reports, progressReports(3, 3));
        EXPECT_EQ(recorder.askedAt(), countsUpTo(3));
        EXPECT_EQ(temporary().names(), std::vector<std::string>{});

        const auto output = m_source / (std::string(preset.rawValue()) + ".pdf");
        const auto result = PDFRasterizer::rebuild(m_source / "three.pdf", output, preset, {}, [] { return false; });
        EXPECT_EQ(estimate, result.byteCount);
        EXPECT_EQ(estimate, std::int64_t(std::filesystem::file_size(output)));
    }
}

TEST_F(Estimate, FailuresLeaveNothingInTheTemporaryDirectory)
{
    for (const RefusedInput &input : refusedInputs()) {
        SCOPED_TRACE(input.name);
        const auto pdf = m_source / (std::string(input.name) + ".pdf");
        input.write(pdf);
        EXPECT_EQ(
            thrownError([&] { PDFRasterizer::estimateSize(pdf, QualityPreset::compact, {}, [] { return false; }); }),
            PDFProcessingError(input.expected));
        EXPECT_EQ(temporary().names(), std::vector<std::string>{});
    }
}

TEST_F(Estimate, CancellationLeavesNothingInTheTemporaryDirectory)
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
        EXPECT_EQ(temporary().names(), std::vector<std::string>{});
    }
}

TEST_F(Estimate, CancelStopsAPageThatWouldNeverEndAndLeavesNothing)
{
    fixture::writeEndlessPage(m_source / "endless.pdf");
    // Left by an estimate that died: the next one removes it.
    writeFile(temporary() / ".Pagrex-staging-0F0F0F0F-0000-4000-8000-00000000000A.pdf", "");
    int queries = 0;
    EXPECT_EQ(thrownError([&] {
                  PDFRasterizer::estimateSize(m_source / "endless.pdf", QualityPreset::compact, {},
                                              [&queries] { return ++queries > 1; });
              }),
              PDFProcessingError(PDFProcessingError::cancelled));
    EXPECT_EQ(temporary().names(), std::vector<std::string>{});
}
