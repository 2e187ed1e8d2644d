/*
 * Tests how availableOutputURL names the flattened copy of a source PDF. The suffix is trimmed,
 * loses one trailing .pdf in any case, and is refused with unsafeSuffix when nothing usable
 * remains. The base name loses only its last extension, and a name already taken gets -2, -3 and
 * so on. Each table row is checked in a loop under SCOPED_TRACE, so a failure names its input.
 */
#include "ErrorCapture.h"
#include "PDFRasterizer.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

using pagrex::PDFProcessingError;
namespace PDFRasterizer = pagrex::PDFRasterizer;

// Trimming happens before the .pdf ending is dropped, and then .pdf is appended. So "-flat .pdf"
// stays as typed, loses ".pdf" to leave "-flat ", and gives "Report-flat .pdf". Only one ending
// goes, so "-flat.pdf.pdf" gives "Report-flat.pdf.pdf". The rows show that no-break and
// ideographic spaces are trimmed as well as tabs and newlines.
TEST(AvailableOutputURL, SuffixIsTrimmedAndLosesAPdfEnding)
{
    struct Row
    {
        const char *suffix;
        const char *expectedName;
    };
    const Row rows[] = {
        {"-flattened", "Report-flattened.pdf"},   {"  -flat  ", "Report-flat.pdf"},
        {"\n\t-flat\r\n", "Report-flat.pdf"},     {"\u00A0-flat\u3000", "Report-flat.pdf"},
        {"-flat.PDF", "Report-flat.pdf"},         {"-flat.Pdf", "Report-flat.pdf"},
        {"-flat.pdf  ", "Report-flat.pdf"},       {"-flat .pdf", "Report-flat .pdf"},
        {"-flat.pdf.pdf", "Report-flat.pdf.pdf"}, {"-rev.2", "Report-rev.2.pdf"},
        {"-final copy", "Report-final copy.pdf"}, {"_v2 (é)", "Report_v2 (é).pdf"},
    };
    // One folder serves every row because availableOutputURL creates nothing (the last test checks
    // this), so no name is ever taken here.
    TestFolder folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.suffix);
        EXPECT_EQ(PDFRasterizer::availableOutputURL(folder / "Report.pdf", row.suffix), folder / row.expectedName);
    }
}

TEST(AvailableOutputURL, UnsafeSuffixesAreRefusedBeforeTouchingTheDisk)
{
    // The source lies in a folder that does not exist, so the refusal has to come from the suffix
    // alone.
    const std::filesystem::path source = "/nonexistent-folder/Report.pdf";
    // "" and "   " trim to nothing, and ".pdf" and " .PDF " leave nothing once their ending goes.
    // The rest hold a slash, a colon or a step up a folder; "-flat:.pdf" is refused even though
    // its .pdf would be dropped.
    for (const char *suffix : {"", "   ", "\n", ".pdf", " .PDF ", "a/b", "/", "x:y", "-flat:.pdf", "../up"}) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(thrownError([&] { PDFRasterizer::availableOutputURL(source, suffix); }),
                  PDFProcessingError(PDFProcessingError::unsafeSuffix));
    }
}

// Only the final extension is removed, whatever its case (scan.PDF), and a name without one is
// kept whole. scan.final.pdf keeps scan.final, and spaces inside the base name stay.
TEST(AvailableOutputURL, BaseNameLosesOnlyTheLastExtension)
{
    struct Row
    {
        const char *source;
        const char *expectedName;
    };
    const Row rows[] = {
        {"scan.PDF", "scan-flattened.pdf"},
        {"notes", "notes-flattened.pdf"},
        {"scan.final.pdf", "scan.final-flattened.pdf"},
        {"Annual Report.pdf", "Annual Report-flattened.pdf"},
    };
    TestFolder folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.source);
        EXPECT_EQ(PDFRasterizer::availableOutputURL(folder / row.source, "-flattened"), folder / row.expectedName);
    }
}

// The unnumbered name is tried first, so a lone -2 file leaves it free. After that, numbers start
// at 2 and the lowest free one wins, even below a higher taken number. A folder takes a name just
// as a file does.
TEST(AvailableOutputURL, TakenNamesAreNumberedFromTwo)
{
    struct Row
    {
        const char *name;
        std::vector<const char *> files;
        std::vector<const char *> folders;
        const char *expectedName;
    };
    const Row rows[] = {
        {"nothing taken", {}, {}, "Report-flattened.pdf"},
        {"first name taken", {"Report-flattened.pdf"}, {}, "Report-flattened-2.pdf"},
        {"first two taken", {"Report-flattened.pdf", "Report-flattened-2.pdf"}, {}, "Report-flattened-3.pdf"},
        {"a folder counts as taken", {}, {"Report-flattened.pdf"}, "Report-flattened-2.pdf"},
        {"a gap is used", {"Report-flattened.pdf", "Report-flattened-3.pdf"}, {}, "Report-flattened-2.pdf"},
        {"numbered name alone does not count", {"Report-flattened-2.pdf"}, {}, "Report-flattened.pdf"},
        {"counts past nine",
         {"Report-flattened.pdf", "Report-flattened-2.pdf", "Report-flattened-3.pdf", "Report-flattened-4.pdf",
          "Report-flattened-5.pdf", "Report-flattened-6.pdf", "Report-flattened-7.pdf", "Report-flattened-8.pdf",
          "Report-flattened-9.pdf"},
         {},
         "Report-flattened-10.pdf"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own folder so that the taken names of one row do not carry into the
        // next.
        TestFolder folder;
        for (const char *name : row.files)
            writeFile(folder / name, "taken");
        for (const char *name : row.folders)
            std::filesystem::create_directory(folder / name);
        // Listing the folder before and after shows that choosing a name leaves the folder
        // unchanged.
        const auto before = folder.names();
        EXPECT_EQ(PDFRasterizer::availableOutputURL(folder / "Report.pdf", "-flattened"), folder / row.expectedName);
        EXPECT_EQ(folder.names(), before) << "the chosen name must not be created";
    }
}
