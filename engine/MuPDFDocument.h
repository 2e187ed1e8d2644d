#pragma once

#include <filesystem>
#include <memory>
#include <optional>

struct fz_context;
struct fz_pixmap;
struct pdf_document;

namespace pagrex {

// A rectangle in page units (1/72 inch) with x0 <= x1 and y0 <= y1.
struct PageBox
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

// One rendered page: packed RGB, 3 bytes per pixel, rows from the top.
class PagePixels
{
public:
    PagePixels(fz_context *context, fz_pixmap *pixmap)
        : m_context(context)
        , m_pixmap(pixmap)
    {}
    ~PagePixels();
    PagePixels(const PagePixels &) = delete;
    PagePixels &operator=(const PagePixels &) = delete;

    const unsigned char *samples() const;
    int stride() const;

private:
    fz_context *m_context;
    fz_pixmap *m_pixmap;
};

// A PDF opened with MuPDF for one operation on one thread. Never prints: MuPDF's own
// warnings about damaged files are silenced, failures come back as empty results.
class MuPDFDocument
{
public:
    // Nothing when the file cannot be parsed as a PDF (also after MuPDF's repair attempt).
    static std::unique_ptr<MuPDFDocument> open(const std::filesystem::path &path);
    ~MuPDFDocument();
    MuPDFDocument(const MuPDFDocument &) = delete;
    MuPDFDocument &operator=(const MuPDFDocument &) = delete;

    // Any encryption, also an owner password alone that lets the file open without one.
    bool isEncrypted() const;
    // Nothing when the page tree cannot be read.
    std::optional<int> pageCount() const;
    // The page's media box, inherited from the page tree where the page has none, and
    // US Letter where no box is given at all; nothing when the page cannot be fetched.
    std::optional<PageBox> mediaBox(int index) const;
    // The page's /Rotate (inherited too) as 0, 90, 180 or 270; 0 when missing or not a right angle.
    int rotation(int index) const;
    // Draws the whole media box, unrotated, with annotations and form-field appearances, at
    // `scale` pixels per unit onto an opaque white width x height bitmap. Nothing on failure.
    std::unique_ptr<PagePixels> render(int index, const PageBox &mediaBox, double scale, int width, int height) const;

private:
    MuPDFDocument(fz_context *context, pdf_document *document)
        : m_context(context)
        , m_document(document)
    {}

    fz_context *m_context;
    pdf_document *m_document;
};

} // namespace pagrex
