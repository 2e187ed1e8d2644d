#include "PDFProcessingError.h"

#include <gtest/gtest.h>

using pagrex::PDFProcessingError;

TEST(PDFProcessingError, DescriptionsOfCasesWithoutPayload)
{
    struct Row
    {
        PDFProcessingError::Case errorCase;
        const char *message;
    };
    const Row rows[] = {
        {PDFProcessingError::unreadableInput, "The selected file is not a readable PDF."},
        {PDFProcessingError::encryptedInput, "The selected PDF is encrypted. Unlock it before processing."},
        {PDFProcessingError::emptyDocument, "The selected PDF has no pages."},
        {PDFProcessingError::unsafeSuffix, "The suffix must contain text and cannot contain a slash."},
        {PDFProcessingError::outputMatchesInput, "The output file must be different from the source PDF."},
        {PDFProcessingError::outputAlreadyExists, "The output file already exists. Choose another suffix."},
        {PDFProcessingError::cancelled, "The PDF operation was cancelled."},
        {PDFProcessingError::cannotCreateOutput, "Pagrex could not create the output file."},
        {PDFProcessingError::tooManyPages,
         "The PDF has more than 100,000 pages. Split it into smaller files to flatten it."},
    };
    for (const Row &row : rows) {
        const PDFProcessingError error(row.errorCase);
        EXPECT_EQ(error.errorDescription(), row.message);
        EXPECT_STREQ(error.what(), row.message);
    }
}

TEST(PDFProcessingError, CannotRenderPageNamesThePage)
{
    EXPECT_EQ(PDFProcessingError::makeCannotRenderPage(12).errorDescription(), "Pagrex could not render page 12.");
    EXPECT_STREQ(PDFProcessingError::makeCannotRenderPage(12).what(), "Pagrex could not render page 12.");
}

TEST(PDFProcessingError, RendererStoppedNamesThePageItWasOn)
{
    EXPECT_EQ(PDFProcessingError::makeRendererStopped(3).errorDescription(), "The PDF stopped the renderer on page 3.");
    EXPECT_EQ(PDFProcessingError::makeRendererStopped(3).page(), 3);
    EXPECT_EQ(PDFProcessingError::makeRendererStopped(0).errorDescription(),
              "The PDF stopped the renderer before its first page.");
    EXPECT_NE(PDFProcessingError::makeRendererStopped(2), PDFProcessingError::makeCannotRenderPage(2));
}

TEST(PDFProcessingError, PageTooLargeNamesPageAndPixels)
{
    const PDFProcessingError error = PDFProcessingError::makePageTooLarge(1200, 32000001);
    EXPECT_EQ(error.errorDescription(), "Page 1200 would require 32000001 pixels and is too large to process safely.");
    EXPECT_EQ(error.page(), 1200);
    EXPECT_EQ(error.pixels(), 32000001);
}

TEST(PDFProcessingError, EqualityComparesCaseAndPayload)
{
    using E = PDFProcessingError;
    EXPECT_EQ(E(E::cancelled), E(E::cancelled));
    EXPECT_NE(E(E::cancelled), E(E::unreadableInput));
    EXPECT_EQ(E::makeCannotRenderPage(2), E::makeCannotRenderPage(2));
    EXPECT_NE(E::makeCannotRenderPage(2), E::makeCannotRenderPage(3));
    EXPECT_EQ(E::makePageTooLarge(4, 32000001), E::makePageTooLarge(4, 32000001));
    EXPECT_NE(E::makePageTooLarge(4, 32000001), E::makePageTooLarge(5, 32000001));
    EXPECT_NE(E::makePageTooLarge(4, 32000001), E::makePageTooLarge(4, 32000000));
    EXPECT_NE(E::makePageTooLarge(2, 32000001), E::makeCannotRenderPage(2));
}
