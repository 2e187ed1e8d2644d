#include "OpenedSource.h"

#include "BigStackThread.h"
#include "PDFProcessingError.h"
#include "ProcessMemory.h"

#include <new>
#include <system_error>

namespace pagrex::PDFRasterizer {

OpenedSource::OpenedSource(std::vector<std::unique_ptr<RegularFile>> files)
{
    if (files.empty() || !files.front())
        throw PDFProcessingError(PDFProcessingError::unreadableInput);
    std::unique_ptr<RegularFile> file = std::move(files.front());
    files.erase(files.begin());
    m_moreFiles = std::move(files);
    // Checked on the big stack too, so that a refused document is closed there as it unwinds.
    onBigStack([this, &file] {
        // What was read while memory ran short may be incomplete, whatever it seems to say.
        const std::uint64_t refusals = ProcessMemory::refusalsOnThisThread();
        const auto readInFull = [refusals] {
            if (ProcessMemory::refusalsOnThisThread() != refusals)
                throw std::bad_alloc();
        };
        std::unique_ptr<MuPDFDocument> document = MuPDFDocument::open(std::move(file));
        readInFull();
        if (!document)
            throw PDFProcessingError(PDFProcessingError::unreadableInput);
        // Encryption alone decides, locked or not: the flattened copy would drop its protection.
        if (document->isEncrypted())
            throw PDFProcessingError(PDFProcessingError::encryptedInput);
        const std::optional<int> pageCount = document->pageCount();
        readInFull();
        if (!pageCount)
            throw PDFProcessingError(PDFProcessingError::unreadableInput);
        if (*pageCount < 1)
            throw PDFProcessingError(PDFProcessingError::emptyDocument);
        m_pageCount = *pageCount;
        m_document = std::move(document);
    });
}

OpenedSource::~OpenedSource()
{
    try {
        onBigStack([this] { m_document.reset(); });
    } catch (const std::system_error &) {
        // No thread to be had. Closing recurses only as deep as MuPDF's parser let objects
        // nest, which its exception stack bounds: this thread's stack will do.
        m_document.reset();
    }
}

} // namespace pagrex::PDFRasterizer
