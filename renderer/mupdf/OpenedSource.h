#pragma once

#include "MuPDFDocument.h"
#include "PDFRasterizer.h"

#include <memory>
#include <vector>

namespace pagrex::PDFRasterizer {

// A source PDF the engine accepts, opened by the renderer for one operation. All of MuPDF's
// work on it, opening and closing included, runs on BigStackThreads.
class OpenedSource
{
public:
    // files: the source opened once per page worker (at least once). The first is parsed;
    // the others wait for moreFiles(). Throws unreadableInput, encryptedInput or emptyDocument,
    // checked in that order: an encrypted empty file is reported as encrypted; or
    // std::bad_alloc when memory ran short while it was read (ProcessMemory.h).
    explicit OpenedSource(std::vector<std::unique_ptr<RegularFile>> files);
    ~OpenedSource();
    OpenedSource(const OpenedSource &) = delete;
    OpenedSource &operator=(const OpenedSource &) = delete;

    int pageCount() const { return m_pageCount; }
    // The source's other descriptors, for the page workers beyond the first. Once only.
    std::vector<std::unique_ptr<RegularFile>> moreFiles() { return std::move(m_moreFiles); }

    // For work on the big stack only (see BigStackThread), and never by two threads at once.
    MuPDFDocument &document() { return *m_document; }

private:
    std::unique_ptr<MuPDFDocument> m_document;
    std::vector<std::unique_ptr<RegularFile>> m_moreFiles;
    int m_pageCount = 0;
};

} // namespace pagrex::PDFRasterizer
