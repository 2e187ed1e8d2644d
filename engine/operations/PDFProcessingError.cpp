/*
 * Carries an error case with an optional page and pixel count. The message is built once, in the
 * constructor, so what() returns a pointer into a string the error itself owns. Each make function
 * fills just the numbers its case reads.
 */
#include "PDFProcessingError.h"

namespace pagrex {

// Members are initialised in class declaration order, so m_what must be declared after m_case,
// m_page and m_pixels, which errorDescription reads.
PDFProcessingError::PDFProcessingError(Case errorCase, int page, long long pixels)
    : m_case(errorCase)
    , m_page(page)
    , m_pixels(pixels)
    , m_what(errorDescription())
{}

PDFProcessingError PDFProcessingError::makeCannotRenderPage(int page)
{
    return PDFProcessingError(cannotRenderPage, page, 0);
}

PDFProcessingError PDFProcessingError::makePageTooLarge(int page, long long pixels)
{
    return PDFProcessingError(pageTooLarge, page, pixels);
}

PDFProcessingError PDFProcessingError::makeRendererStopped(int page)
{
    return PDFProcessingError(rendererStopped, page, 0);
}

PDFProcessingError PDFProcessingError::makePagesOutsideDocument(int pageCount)
{
    // The page field holds the document's page count in this case, and the message reads it as
    // such.
    return PDFProcessingError(pagesOutsideDocument, pageCount, 0);
}

std::string PDFProcessingError::errorDescription() const
{
    switch (m_case) {
    case cannotRenderPage: return "Pagrex could not render page " + std::to_string(m_page) + ".";
    case pageTooLarge:
        return "Page " + std::to_string(m_page) + " would require " + std::to_string(m_pixels) +
               " pixels and is too large to process safely.";
    case unreadableInput: return "The selected file is not a readable PDF.";
    case encryptedInput: return "The selected PDF is encrypted. Unlock it before processing.";
    case emptyDocument: return "The selected PDF has no pages.";
    case unsafeSuffix: return "The suffix must contain text and cannot contain a slash.";
    case outputMatchesInput: return "The output file must be different from the source PDF.";
    case outputAlreadyExists: return "The output file already exists. Choose another suffix.";
    case cancelled: return "The PDF operation was cancelled.";
    case cannotCreateOutput: return "Pagrex could not create the output file.";
    case rendererStopped:
        // A page of zero or less stands for a stop before the first page.
        if (m_page > 0)
            return "The PDF stopped the renderer on page " + std::to_string(m_page) + ".";
        return "The PDF stopped the renderer before its first page.";
    case tooManyPages: return "The PDF has more than 100,000 pages. Split it into smaller files to flatten it.";
    case pagesOutsideDocument:
        // A count of 1 gives "1 page", any other count "pages".
        return "The PDF has " + std::to_string(m_page) + (m_page == 1 ? " page" : " pages") +
               ": the pages asked for are not all in it.";
    }
    return {};
}

const char *PDFProcessingError::what() const noexcept
{
    // The pointer stays valid only as long as this error object lives.
    return m_what.c_str();
}

} // namespace pagrex
