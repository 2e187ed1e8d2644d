#include "ErrorCapture.h"
#include "FixturePdf.h"
#include "PDFRasterizer.h"
#include "RefusedInputs.h"
#include "RunRecorder.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

std::optional<PDFProcessingError> rebuildError(const std::filesystem::path &input, const std::filesystem::path &output,
                                               const pagrex::ProgressCallback &progress = {})
{
    return thrownError(
        [&] { PDFRasterizer::rebuild(input, output, QualityPreset::compact, progress, [] { return false; }); });
}

} // namespace

TEST(Rebuild, RefusesAnOutputThatNamesTheInput)
{
    TestFolder folder;
    const auto input = folder / "Report.pdf";
    fixture::writeFilledDocument(input, 2);
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink(input, folder / "link.pdf");
    std::filesystem::create_directory_symlink(folder.path(), folder / "sub" / "back");
    const std::string original = readFile(input);
    const auto namesBefore = folder.names();

    const std::filesystem::path outputs[] = {
        input,
        folder / "link.pdf",
        folder / "sub" / ".." / "." / "Report.pdf",
        folder / "sub" / "back" / "Report.pdf",
    };
    for (const auto &output : outputs) {
        SCOPED_TRACE(output);
        EXPECT_EQ(rebuildError(input, output), PDFProcessingError(PDFProcessingError::outputMatchesInput));
        EXPECT_EQ(readFile(input), original);
        EXPECT_EQ(folder.names(), namesBefore);
    }
}

TEST(Rebuild, RefusesAnOutputThatExistsBeforeTheRun)
{
    TestFolder folder;
    fixture::writeFilledDocument(folder / "in.pdf", 2);
    writeFile(folder / "out.pdf", "someone else's file");
    std::filesystem::create_directory(folder / "taken-by-folder.pdf");

    EXPECT_EQ(rebuildError(folder / "in.pdf", folder / "out.pdf"),
              PDFProcessingError(PDFProcessingError::outputAlreadyExists));
    EXPECT_EQ(rebuildError(folder / "in.pdf", folder / "taken-by-folder.pdf"),
              PDFProcessingError(PDFProcessingError::outputAlreadyExists));
    EXPECT_EQ(readFile(folder / "out.pdf"), "someone else's file");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.pdf", "out.pdf", "taken-by-folder.pdf"}));
}

TEST(Rebuild, NeverReplacesAnOutputThatAppearsDuringTheRun)
{
    TestFolder folder;
    fixture::writeFilledDocument(folder / "in.pdf", 3);
    const auto output = folder / "out.pdf";
    const auto createOutputAfterFirstPage = [&](const pagrex::PDFProcessingProgress &report) {
        if (report.completedPages == 1)
            writeFile(output, "written meanwhile");
    };

    EXPECT_EQ(rebuildError(folder / "in.pdf", output, createOutputAfterFirstPage),
              PDFProcessingError(PDFProcessingError::outputAlreadyExists));
    EXPECT_EQ(readFile(output), "written meanwhile");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.pdf", "out.pdf"}));
}

TEST(Rebuild, ReportsAnOutputFolderThatCannotBeWritten)
{
    TestFolder source, target;
    fixture::writeFilledDocument(source / "in.pdf", 2);
    writeFile(target / "plain-file", "not a folder");
    std::vector<std::filesystem::path> outputs = {
        target / "missing-folder" / "out.pdf",
        target / "plain-file" / "out.pdf",
    };
    // Permissions do not stop the superuser.
    const auto readOnly = target / "read-only";
    if (geteuid() != 0) {
        std::filesystem::create_directory(readOnly);
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        outputs.push_back(readOnly / "out.pdf");
    }
    for (const auto &output : outputs) {
        SCOPED_TRACE(output);
        EXPECT_EQ(rebuildError(source / "in.pdf", output), PDFProcessingError(PDFProcessingError::cannotCreateOutput));
    }
    EXPECT_FALSE(std::filesystem::exists(target / "missing-folder"));
    EXPECT_FALSE(target.holdsStagingFile());
    if (std::filesystem::exists(readOnly)) {
        EXPECT_TRUE(std::filesystem::is_empty(readOnly));
    }
}

TEST(Rebuild, RefusesTheSameInputsAsInspection)
{
    TestFolder source;
    for (const RefusedInput &input : refusedInputs()) {
        SCOPED_TRACE(input.name);
        TestFolder output;
        const auto pdf = source / (std::string(input.name) + ".pdf");
        input.write(pdf);
        EXPECT_EQ(rebuildError(pdf, output / "out.pdf"), PDFProcessingError(input.expected));
        EXPECT_EQ(output.names(), std::vector<std::string>{});
    }
}
