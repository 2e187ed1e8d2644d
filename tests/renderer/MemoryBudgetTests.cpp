// A document's MuPDF context keeps within its memory budget: a page that needs more fails as
// unrenderable, and every byte is given back when the document closes. A budget's limit can be
// set after it has counted, as the renderer does with the process's.
#include "ContextAllocator.h"
#include "ErrorCapture.h"
#include "FixturePDF.h"
#include "MemoryBudget.h"
#include "MuPDFDocument.h"
#include "PageRasterizer.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

using pagrex::MemoryBudget;
using pagrex::PDFProcessingError;
using pagrex::QualityPreset;

TEST(MemoryBudget, RefusesWhatWouldPassTheLimit)
{
    MemoryBudget budget(100);
    EXPECT_TRUE(budget.take(60));
    EXPECT_FALSE(budget.take(41));
    EXPECT_TRUE(budget.take(40));
    EXPECT_FALSE(budget.take(1));
    EXPECT_FALSE(budget.take(std::size_t(-1))); // no wrap-around
    budget.giveBack(100);
    EXPECT_EQ(budget.bytesTaken(), 0u);
    EXPECT_FALSE(budget.take(101));
}

TEST(MemoryBudget, ALimitSetLaterHoldsLaterRequestsOnly)
{
    // The renderer's process budget counts from the first allocation and is limited at start.
    MemoryBudget budget(MemoryBudget::unlimited);
    EXPECT_TRUE(budget.take(std::size_t(1) << 40));
    budget.setLimit(std::size_t(1) << 30);
    EXPECT_EQ(budget.bytesTaken(), std::size_t(1) << 40);
    EXPECT_FALSE(budget.take(1));
    budget.giveBack(std::size_t(1) << 40);
    EXPECT_TRUE(budget.take(std::size_t(1) << 30));
    EXPECT_FALSE(budget.take(1));
}

TEST(MemoryBudget, APageThatNeedsMoreFailsAndEverythingIsGivenBack)
{
    // A Letter page at 300 dpi needs a bitmap of 25 MB; with 40 MB it is drawn, with 16 it is not.
    TestFolder folder;
    fixture::writeFilledDocument(folder / "letter.pdf", 1);
    struct Row
    {
        std::size_t budgetBytes;
        bool drawn;
    };
    for (const Row row : {Row{16 << 20, false}, Row{40 << 20, true}}) {
        SCOPED_TRACE(row.budgetBytes);
        const auto budget = std::make_shared<MemoryBudget>(row.budgetBytes);
        {
            auto document =
                pagrex::MuPDFDocument::open(folder / "letter.pdf", std::make_unique<pagrex::ContextAllocator>(budget));
            ASSERT_TRUE(document);
            const auto geometry = document->pageGeometry(0);
            ASSERT_TRUE(geometry);
            const auto error = thrownError(
                [&] { pagrex::PDFRasterizer::rasterizedImage(*document, 0, *geometry, QualityPreset::high, 1); });
            if (row.drawn)
                EXPECT_EQ(error, std::nullopt);
            else
                EXPECT_EQ(error, PDFProcessingError::makeCannotRenderPage(1));
            EXPECT_LE(budget->bytesTaken(), row.budgetBytes);
        }
        EXPECT_EQ(budget->bytesTaken(), 0u);
    }
}
