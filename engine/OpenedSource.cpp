/*
 * Opens a source PDF and rejects it when it cannot be parsed, is encrypted in any way, has an
 * unreadable page tree or has no pages, checked in that order. Otherwise it hands on the document
 * together with its page count.
 */
#include "OpenedSource.h"

#include "PDFProcessingError.h"

namespace pagrex::PDFRasterizer {

OpenedSource openSource(const std::filesystem::path &url)
{
    std::unique_ptr<MuPDFDocument> document = MuPDFDocument::open(url);
    if (!document)
        throw PDFProcessingError(PDFProcessingError::unreadableInput);
    // Encryption alone decides, locked or not: the flattened copy would drop its protection.
    if (document->isEncrypted())
        throw PDFProcessingError(PDFProcessingError::encryptedInput);
    const std::optional<int> pageCount = document->pageCount();
    if (!pageCount)
        throw PDFProcessingError(PDFProcessingError::unreadableInput);
    if (*pageCount < 1)
        throw PDFProcessingError(PDFProcessingError::emptyDocument);
    return OpenedSource{std::move(document), *pageCount};
}

} // namespace pagrex::PDFRasterizer
