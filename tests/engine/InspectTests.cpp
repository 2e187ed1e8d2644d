/*
 * Checks PDFRasterizer::inspect. For written documents it must report the page count and the
 * file's exact size on disk. For each refused input, and for a file that does not exist, it must
 * throw the expected PDFProcessingError case.
 */
#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "PDFRasterizer.h"
#include "RefusedInputs.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

using pagrex::PDFProcessingError;
namespace PDFRasterizer = pagrex::PDFRasterizer;

TEST(Inspect, ReportsPageCountAndFileSize)
{
    TestFolder folder;
    // One, several and many pages, each in its own file, so a count that is fixed or capped would
    // fail.
    for (int pageCount : {1, 3, 120}) {
        const auto pdf = folder / ("pages-" + std::to_string(pageCount) + ".pdf");
        fixture::writeFilledDocument(pdf, pageCount);
        const auto info = PDFRasterizer::inspect(pdf);
        EXPECT_EQ(info.pageCount, pageCount);
        EXPECT_EQ(info.byteCount, std::int64_t(std::filesystem::file_size(pdf)));
    }
}

TEST(Inspect, RefusesWhatCannotBeFlattened)
{
    TestFolder folder;
    for (const RefusedInput &input : refusedInputs()) {
        SCOPED_TRACE(input.name);
        const auto pdf = folder / (std::string(input.name) + ".pdf");
        input.write(pdf);
        // Each refused input must fail with its own case; SCOPED_TRACE names the input in any
        // failure message.
        EXPECT_EQ(thrownError([&] { PDFRasterizer::inspect(pdf); }), PDFProcessingError(input.expected));
    }
}

TEST(Inspect, MissingFileIsUnreadable)
{
    TestFolder folder;
    EXPECT_EQ(thrownError([&] { PDFRasterizer::inspect(folder / "gone.pdf"); }),
              PDFProcessingError(PDFProcessingError::unreadableInput));
}
