/*
 * Tests where, and under what name, a rebuild writes its output. It must refuse an output that
 * resolves to the input or that already exists, step to the next free name when the requested one
 * is taken mid-run, and report cannotCreateOutput when the folder cannot take the file. Several
 * tests change the file system from the progress report for the first finished page, so the change
 * lands while the run is under way. PermissionsApply makes permission checks apply even to the
 * superuser, and rebuildError reduces each case to one comparison.
 */
#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "PDFRasterizer.h"
#include "PDFTools.h"
#include "RefusedInputs.h"
#include "RunRecorder.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using pagrex::PDFProcessingError;
using pagrex::QualityPreset;
namespace PDFRasterizer = pagrex::PDFRasterizer;

namespace {

// While it lives, this thread's writes are held to the permissions even as the superuser, who
// otherwise writes into a read-only folder: the capability to override them leaves its
// effective set, and comes back after. Nothing changes for other users.
class PermissionsApply
{
public:
    // Reads the calling thread's capabilities (pid 0 in the header) into m_saved; if that read
    // fails, nothing is dropped and the destructor restores nothing.
    PermissionsApply()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct without[2] = {m_saved[0], m_saved[1]};
        // CAP_DAC_OVERRIDE is below 32, so its bit lives in the first of the two 32-bit words that
        // version 3 uses; only the effective set changes, so the permitted set still allows
        // raising it again.
        without[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        // The destructor restores only when this capset succeeded, so a failed drop never leads to
        // a second capset.
        m_dropped = ::syscall(SYS_capset, &m_header, without) == 0;
    }
    ~PermissionsApply()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsApply(const PermissionsApply &) = delete;
    PermissionsApply &operator=(const PermissionsApply &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
};

// Runs a compact rebuild that never cancels and hands back the error it throws, which the tests
// compare with an expected PDFProcessingError, or with nullopt when the run must succeed.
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

    // Four spellings of one file: the path itself, a symlink to it, a path through sub, .. and .,
    // and a path through a directory symlink that loops back to the folder; each must be
    // recognised once resolved.
    const std::filesystem::path outputs[] = {
        input,
        folder / "link.pdf",
        folder / "sub" / ".." / "." / "Report.pdf",
        folder / "sub" / "back" / "Report.pdf",
    };
    for (const auto &output : outputs) {
        SCOPED_TRACE(output);
        EXPECT_EQ(rebuildError(input, output), PDFProcessingError(PDFProcessingError::outputMatchesInput));
        // The refusal must come before anything is written: the input keeps its bytes and the
        // folder gains no name, staging files included.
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

    // A regular file and a folder at the output name are both refused; the file keeps its text and
    // the listing shows no staging leftover.
    EXPECT_EQ(rebuildError(folder / "in.pdf", folder / "out.pdf"),
              PDFProcessingError(PDFProcessingError::outputAlreadyExists));
    EXPECT_EQ(rebuildError(folder / "in.pdf", folder / "taken-by-folder.pdf"),
              PDFProcessingError(PDFProcessingError::outputAlreadyExists));
    EXPECT_EQ(readFile(folder / "out.pdf"), "someone else's file");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.pdf", "out.pdf", "taken-by-folder.pdf"}));
}

TEST(Rebuild, AnOutputNameTakenDuringTheRunGivesTheNextFreeNameAndReplacesNothing)
{
    struct Row
    {
        const char *name;
        std::vector<std::string> taken; // during the run
        std::string used;
    };
    // The last row shows that the search starts at the requested name: out-2.pdf being taken does
    // not matter while out.pdf is still free.
    const Row rows[] = {
        {"a file at the name", {"out.pdf"}, "out-2.pdf"},
        {"files at the name and the next", {"out.pdf", "out-2.pdf"}, "out-3.pdf"},
        {"a file at the next name only", {"out-2.pdf"}, "out.pdf"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        fixture::writeFilledDocument(folder / "in.pdf", 3);
        // Fires on the report for the first finished page, so the names are taken after the run
        // has started and before it writes its result; the files must keep their text afterwards.
        const auto takeNamesAfterFirstPage = [&](const pagrex::PDFProcessingProgress &report) {
            if (report.completedPages == 1) {
                for (const std::string &name : row.taken)
                    writeFile(folder / name, "written meanwhile");
            }
        };
        const pagrex::PDFProcessingResult result =
            PDFRasterizer::rebuild(folder / "in.pdf", folder / "out.pdf", QualityPreset::compact,
                                   takeNamesAfterFirstPage, [] { return false; });
        EXPECT_EQ(result.outputURL, folder / row.used);
        EXPECT_EQ(result.byteCount, std::int64_t(std::filesystem::file_size(folder / row.used)));
        EXPECT_EQ(result.pageCount, 3);
        EXPECT_EQ(pdftools::summary(folder / row.used).pageCount, 3);
        for (const std::string &name : row.taken)
            EXPECT_EQ(readFile(folder / name), "written meanwhile");
        EXPECT_FALSE(folder.holdsStagingFile());
    }
}

TEST(Rebuild, TwoRunsOnOneFileAtOnceBothSave)
{
    // Both find the same free name before they start; the second finishes while the first
    // works, and the first then takes the next name.
    TestFolder folder;
    fixture::writeFilledDocument(folder / "in.pdf", 2);
    std::optional<pagrex::PDFProcessingResult> second;
    // The second rebuild runs inside the first one's progress callback, on the same thread, so it
    // picks its name while the first has written nothing and finishes before the first goes on.
    const auto runAgainAfterFirstPage = [&](const pagrex::PDFProcessingProgress &report) {
        if (report.completedPages == 1)
            second = PDFRasterizer::rebuild(folder / "in.pdf",
                                            PDFRasterizer::availableOutputURL(folder / "in.pdf", "-flattened"),
                                            QualityPreset::compact, {}, [] { return false; });
    };
    const pagrex::PDFProcessingResult first =
        PDFRasterizer::rebuild(folder / "in.pdf", PDFRasterizer::availableOutputURL(folder / "in.pdf", "-flattened"),
                               QualityPreset::compact, runAgainAfterFirstPage, [] { return false; });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->outputURL, folder / "in-flattened.pdf");
    EXPECT_EQ(first.outputURL, folder / "in-flattened-2.pdf");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"in-flattened-2.pdf", "in-flattened.pdf", "in.pdf"}));
    EXPECT_EQ(readFile(folder / "in-flattened.pdf"), readFile(folder / "in-flattened-2.pdf"));
}

TEST(Rebuild, AFolderThatStopsTakingNamesDuringTheRunIsCannotCreateOutput)
{
    TestFolder source, target;
    fixture::writeFilledDocument(source / "in.pdf", 3);
    {
        // Scoped so that the superuser cannot write past the 0555 mode either; the capability
        // comes back at the closing brace, before write access is given back.
        const PermissionsApply permissions;
        const auto readOnlyAfterFirstPage = [&](const pagrex::PDFProcessingProgress &report) {
            if (report.completedPages == 1)
                std::filesystem::permissions(target.path(), std::filesystem::perms(0555));
        };
        EXPECT_EQ(rebuildError(source / "in.pdf", target / "out.pdf", readOnlyAfterFirstPage),
                  PDFProcessingError(PDFProcessingError::cannotCreateOutput));
    }
    // Gives the owner write access back so that the existence check and the second run can use the
    // folder.
    std::filesystem::permissions(target.path(), std::filesystem::perms(0700));
    EXPECT_FALSE(std::filesystem::exists(target / "out.pdf"));
    // The staging file could not be removed either; the next run into the folder removes it.
    EXPECT_EQ(rebuildError(source / "in.pdf", target / "out.pdf"), std::nullopt);
    EXPECT_EQ(target.names(), std::vector<std::string>{"out.pdf"});
}

TEST(Rebuild, ReportsAnOutputFolderThatCannotBeWritten)
{
    TestFolder source, target;
    fixture::writeFilledDocument(source / "in.pdf", 2);
    writeFile(target / "plain-file", "not a folder");
    // A missing parent folder and a parent that is a regular file; the read-only folder, with
    // owner read and search only, is added below.
    std::vector<std::filesystem::path> outputs = {
        target / "missing-folder" / "out.pdf",
        target / "plain-file" / "out.pdf",
    };
    const auto readOnly = target / "read-only";
    std::filesystem::create_directory(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    outputs.push_back(readOnly / "out.pdf");
    const PermissionsApply permissions;
    for (const auto &output : outputs) {
        SCOPED_TRACE(output);
        EXPECT_EQ(rebuildError(source / "in.pdf", output), PDFProcessingError(PDFProcessingError::cannotCreateOutput));
    }
    // The rebuild must not create the missing folder, leave a staging file in the target, or put
    // anything in the read-only folder.
    EXPECT_FALSE(std::filesystem::exists(target / "missing-folder"));
    EXPECT_FALSE(target.holdsStagingFile());
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

TEST(Rebuild, RefusesTheSameInputsAsInspection)
{
    TestFolder source;
    // Each refused input gets a fresh output folder, so the empty listing shows that this input
    // alone left nothing.
    for (const RefusedInput &input : refusedInputs()) {
        SCOPED_TRACE(input.name);
        TestFolder output;
        const auto pdf = source / (std::string(input.name) + ".pdf");
        input.write(pdf);
        EXPECT_EQ(rebuildError(pdf, output / "out.pdf"), PDFProcessingError(input.expected));
        EXPECT_EQ(output.names(), std::vector<std::string>{});
    }
}
