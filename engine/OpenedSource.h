#pragma once

#include "MuPDFDocument.h"
#include "PDFRasterizer.h"

#include <filesystem>
#include <memory>
#include <sys/types.h>

namespace pagrex::PDFRasterizer {

// A source PDF the engine accepts, opened for one operation. All of MuPDF's work on it,
// opening and closing included, runs on BigStackThreads.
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

    // For work on the big stack only (see BigStackThread), and never by two threads at once.
    MuPDFDocument &document() { return *m_document; }

private:
    std::unique_ptr<MuPDFDocument> m_document;
    int m_pageCount = 0;
    mode_t m_permissions = 0;
};

} // namespace pagrex::PDFRasterizer
