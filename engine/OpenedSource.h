#pragma once

#include "MuPDFDocument.h"
#include "PDFRasterizer.h"
#include "PageRasterizer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace pagrex::PDFRasterizer {

// A source PDF the engine accepts, opened for one operation. All of MuPDF's work on it,
// opening and closing included, runs on BigStackThreads while the calling thread waits;
// callbacks are called on the calling thread.
class OpenedSource
{
public:
    // Throws unreadableInput (also for anything but a regular file), encryptedInput or
    // emptyDocument, checked in that order: an encrypted empty file is reported as encrypted.
    explicit OpenedSource(const std::filesystem::path &url);
    ~OpenedSource();
    OpenedSource(const OpenedSource &) = delete;
    OpenedSource &operator=(const OpenedSource &) = delete;

    int pageCount() const { return m_pageCount; }
    // The source file's permission bits when it was opened.
    mode_t permissions() const { return m_permissions; }

    // As MuPDFDocument::pageGeometry.
    std::optional<PageGeometry> pageGeometry(int index);

    // As rasterizedImage (PageRasterizer.h). While the page is drawn, asks shouldCancel every
    // waitingPollInterval; once it says yes, stops the drawing and throws cancelled.
    PageImage pageImage(int index, const PageBox &mediaBox, QualityPreset quality, int pageNumber,
                        const CancellationQuery &shouldCancel);

private:
    std::unique_ptr<MuPDFDocument> m_document;
    int m_pageCount = 0;
    mode_t m_permissions = 0;
};

} // namespace pagrex::PDFRasterizer
