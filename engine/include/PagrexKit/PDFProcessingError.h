#pragma once

#include <exception>
#include <string>

namespace pagrex {

// The engine's one error type: a case plus the page context a person needs.
// File-system failures are not wrapped: they arrive as std::filesystem::filesystem_error.
class PDFProcessingError : public std::exception
{
public:
    enum Case {
        cannotRenderPage, // payload: page
        pageTooLarge, // payload: page, pixels
        unreadableInput,
        encryptedInput,
        emptyDocument,
        unsafeSuffix,
        outputMatchesInput,
        outputAlreadyExists,
        cancelled,
        cannotCreateOutput,
        // payload: page, 0 when it happened before the first page. The renderer process
        // crashed, was killed, stalled past its time limit or broke its protocol.
        rendererStopped,
        // More pages than the engine takes from one source (largestPageCount, 100,000). Last,
        // so that the numbers the renderer sends for the cases before keep their meaning.
        tooManyPages,
        // payload: page, the source's page count. The pages chosen to keep go beyond the source.
        pagesOutsideDocument,
    };

    // Making an error, or a copy of one, throws only std::bad_alloc (for its message).
    PDFProcessingError(Case errorCase)
        : PDFProcessingError(errorCase, 0, 0)
    {}
    static PDFProcessingError makeCannotRenderPage(int page);
    static PDFProcessingError makePageTooLarge(int page, long long pixels);
    static PDFProcessingError makeRendererStopped(int page);
    static PDFProcessingError makePagesOutsideDocument(int pageCount);

    Case errorCase() const { return m_case; }
    // Page number counted from 1; 0 for cases without a page.
    int page() const { return m_page; }
    // Pixel figure of pageTooLarge; 0 otherwise.
    long long pixels() const { return m_pixels; }

    // The English message, its numbers in plain digits whatever the locale. Callers that show
    // errors to people word them and format the numbers their own way.
    std::string errorDescription() const;
    const char *what() const noexcept override;

    friend bool operator==(const PDFProcessingError &a, const PDFProcessingError &b)
    {
        return a.m_case == b.m_case && a.m_page == b.m_page && a.m_pixels == b.m_pixels;
    }

private:
    PDFProcessingError(Case errorCase, int page, long long pixels);

    Case m_case;
    int m_page;
    long long m_pixels;
    std::string m_what; // errorDescription(), made once so what() cannot fail
};

} // namespace pagrex
