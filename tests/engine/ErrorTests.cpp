#include "PDFProcessingError.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <optional>
#include <stdexcept>

using pagrex::PDFProcessingError;

namespace {

// English digit grouping when the machine has an English locale; otherwise a locale
// without grouping. The engine may follow the environment or the global C++ locale, so both are set.
class LocaleScope
{
public:
    LocaleScope()
        : m_previous(std::locale())
    {
        if (const char *value = std::getenv("LC_ALL"))
            m_previousEnvironment = value;
        m_english = select("en_US.UTF-8");
        if (!m_english)
            select("C.UTF-8");
    }
    ~LocaleScope()
    {
        if (m_previousEnvironment)
            setenv("LC_ALL", m_previousEnvironment->c_str(), 1);
        else
            unsetenv("LC_ALL");
        std::locale::global(m_previous);
    }
    bool english() const { return m_english; }

private:
    static bool select(const char *name)
    {
        try {
            std::locale::global(std::locale(name));
        } catch (const std::runtime_error &) {
            return false;
        }
        setenv("LC_ALL", name, 1);
        return true;
    }

    std::locale m_previous;
    std::optional<std::string> m_previousEnvironment;
    bool m_english = false;
};

} // namespace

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

TEST(PDFProcessingError, CannotRenderPageNeverGroupsThePageNumber)
{
    const LocaleScope locale;
    EXPECT_EQ(PDFProcessingError::makeCannotRenderPage(12345).errorDescription(),
              "Pagrex could not render page 12345.");
}

TEST(PDFProcessingError, PageTooLargeGroupsOnlyThePixelFigure)
{
    const LocaleScope locale;
    const std::string message = PDFProcessingError::makePageTooLarge(1200, 32000001).errorDescription();
    if (!locale.english()) {
        EXPECT_EQ(message, "Page 1200 would require 32000001 pixels and is too large to process safely.");
        GTEST_SKIP() << "no English locale on this machine: grouping not checked";
    }
    EXPECT_EQ(message, "Page 1200 would require 32,000,001 pixels and is too large to process safely.");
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
