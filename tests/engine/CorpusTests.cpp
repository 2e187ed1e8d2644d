#include "ErrorCapture.h"
#include "FlattenedOutput.h"
#include "PDFRasterizer.h"
#include "PDFTools.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

// Real-world files live outside the repository, in the folder ctest passes as PAGREX_CORPUS_DIR;
// without them these tests have nothing to run on.
const std::filesystem::path corpus = std::getenv("PAGREX_CORPUS_DIR") ? std::getenv("PAGREX_CORPUS_DIR") : "";

class Corpus : public testing::Test
{
protected:
    void SetUp() override
    {
        if (corpus.empty() || !std::filesystem::is_directory(corpus))
            GTEST_SKIP() << "no real-world corpus at \"" << corpus.string()
                         << "\"; set PAGREX_CORPUS_DIR to the folder of real-world PDFs";
    }
};

} // namespace

TEST_F(Corpus, FlattensRealFilesAtTheirMediaBoxSize)
{
    // Boxes of real files are not exact in binary, so a side may round to one pixel more or less.
    struct Row
    {
        const char *file;
        std::vector<ExpectedPage> pages;
    };
    const Row rows[] = {
        {"10-annotated_pdf.pdf", {{595.28, 841.89, 1241, 1754, 1}}},
        {"11-160F-2019-origin.pdf", {{595.2, 841.68, 1241, 1754, 1}}},
        {"13-sizes-mixed.pdf", {{612, 792, 1275, 1651}, {649, 323, 1353, 673}, {792, 612, 1651, 1275}}},
        {"14-rotation.pdf", {{612, 792, 1275, 1651}, {612, 792, 1275, 1651, 0, 90}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        TestFolder output;
        const auto result = PDFRasterizer::rebuild(corpus / row.file, output / "out.pdf", QualityPreset::compact, {},
                                                   [] { return false; });
        EXPECT_EQ(result.pageCount, int(row.pages.size()));
        expectFlattenedOutput(output / "out.pdf", row.pages);
    }
}

TEST_F(Corpus, RefusesEncryptedFiles)
{
    for (const char *file : {"17-bug900822-owner-pw.pdf", "18-print_protection-user-pw.pdf"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(thrownError([&] { PDFRasterizer::inspect(corpus / file); }),
                  PDFProcessingError(PDFProcessingError::encryptedInput));
        TestFolder output;
        EXPECT_EQ(thrownError([&] {
                      PDFRasterizer::rebuild(corpus / file, output / "out.pdf", QualityPreset::compact, {},
                                             [] { return false; });
                  }),
                  PDFProcessingError(PDFProcessingError::encryptedInput));
        EXPECT_EQ(output.names(), std::vector<std::string>{});
    }
}

TEST_F(Corpus, DamagedFileIsFlattenedOrRefusedCleanly)
{
    const auto input = corpus / "15-poppler-90-0-fuzzed.pdf";
    TestFolder output;
    try {
        const auto result =
            PDFRasterizer::rebuild(input, output / "out.pdf", QualityPreset::compact, {}, [] { return false; });
        EXPECT_EQ(result.pageCount, PDFRasterizer::inspect(input).pageCount);
        const auto check = pdftools::qpdfCheck(output / "out.pdf");
        EXPECT_EQ(check.exitCode, 0) << check.output;
    } catch (const PDFProcessingError &error) {
        EXPECT_EQ(output.names(), std::vector<std::string>{}) << error.what();
    }
}

TEST_F(Corpus, TheOutputDoesNotDependOnTheNumberOfWorkers)
{
    for (const char *file : {"07-issue12963-scan-jbig2.pdf", "09-prefilled_f1040-form.pdf", "13-sizes-mixed.pdf",
                             "15-poppler-90-0-fuzzed.pdf"}) {
        SCOPED_TRACE(file);
        TestFolder output;
        for (int workers : {1, 3}) {
            PDFRasterizer::rebuild(
                corpus / file, output / (std::to_string(workers) + ".pdf"), QualityPreset::compact, {},
                [] { return false; }, workers);
        }
        EXPECT_TRUE(readFile(output / "1.pdf") == readFile(output / "3.pdf"));
    }
}

TEST_F(Corpus, TheEstimateIsTheWrittenSizeToTheByte)
{
    for (const char *file : {"07-issue12963-scan-jbig2.pdf", "09-prefilled_f1040-form.pdf", "11-160F-2019-origin.pdf",
                             "14-rotation.pdf"}) {
        for (QualityPreset preset : QualityPreset::allCases()) {
            SCOPED_TRACE(std::string(file) + " " + std::string(preset.rawValue()));
            TestFolder output;
            const std::int64_t estimate = PDFRasterizer::estimateSize(corpus / file, preset, {}, [] { return false; });
            const auto result =
                PDFRasterizer::rebuild(corpus / file, output / "out.pdf", preset, {}, [] { return false; });
            EXPECT_EQ(estimate, result.byteCount);
            EXPECT_EQ(estimate, std::int64_t(std::filesystem::file_size(output / "out.pdf")));
        }
    }
}
