#pragma once

#include "ContextAllocator.h"
#include "RegularFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

struct fz_context;
struct fz_pixmap;
struct pdf_document;

namespace pagrex {

// A rectangle in page units (1/72 inch unless a /UserUnit says otherwise) with x0 <= x1 and
// y0 <= y1.
struct PageBox
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

// Where a page sits and how viewers turn it, as the file says.
struct PageGeometry
{
    // Inherited from the page tree where the page has none; US Letter where no box is given.
    PageBox mediaBox;
    // /Rotate (inherited too) as 0, 90, 180 or 270; 0 when missing or not a right angle.
    int rotation = 0;
    // Points (1/72 inch) a unit of the box measures: /UserUnit when positive, else 1.
    double userUnit = 1;

    // The page's size in points, which its picture's pixels are counted from.
    double widthInPoints() const { return mediaBox.width() * userUnit; }
    double heightInPoints() const { return mediaBox.height() * userUnit; }
};

// One rendered page: packed RGB, 3 bytes per pixel, rows from the top. Only the document
// makes one: the pixels belong to its MuPDF context, which must outlive them.
class PagePixels
{
public:
    ~PagePixels();
    PagePixels(const PagePixels &) = delete;
    PagePixels &operator=(const PagePixels &) = delete;

    const unsigned char *samples() const;
    int stride() const;
    // The parts of the page drawn without (LeftOutPart bits, PDFRecords.h): damaged in the
    // source, left out as other readers leave them out.
    unsigned leftOutParts() const { return m_leftOutParts; }

private:
    friend class MuPDFDocument;
    explicit PagePixels(fz_context *context)
        : m_context(context)
    {}

    fz_context *m_context;
    fz_pixmap *m_pixmap = nullptr;
    unsigned m_leftOutParts = 0;
};

// A PDF opened with MuPDF for one operation, in a MuPDF context of its own that takes its
// memory from the given allocator. Used by one thread at a time, which must be a
// BigStackThread: MuPDF's recursion on hostile files has no bound. Never prints: MuPDF's own
// warnings about damaged files are silenced, failures come back as empty results.
class MuPDFDocument
{
public:
    // Nothing when the file cannot be parsed as a PDF (also after MuPDF's repair attempt).
    static std::unique_ptr<MuPDFDocument>
    open(std::unique_ptr<RegularFile> file,
         std::unique_ptr<ContextAllocator> allocator = std::make_unique<ContextAllocator>());
    // The same for a path; nothing also when it is not a regular file (see RegularFile).
    static std::unique_ptr<MuPDFDocument>
    open(const std::filesystem::path &path,
         std::unique_ptr<ContextAllocator> allocator = std::make_unique<ContextAllocator>());
    ~MuPDFDocument();
    MuPDFDocument(const MuPDFDocument &) = delete;
    MuPDFDocument &operator=(const MuPDFDocument &) = delete;

    // Any encryption, also an owner password alone that lets the file open without one.
    bool isEncrypted() const;
    // Nothing when the page tree cannot be read.
    std::optional<int> pageCount() const;
    // Nothing when the page cannot be fetched.
    std::optional<PageGeometry> pageGeometry(int index) const;
    // Draws the whole of mediaBox, unrotated, with annotations and form-field appearances, at
    // `scale` pixels per unit onto an opaque white width x height bitmap. Nothing on failure,
    // and nothing whenever MuPDF may have left content out that is not damaged: when it was
    // refused memory, when its exception stack ran out on nested content, when the page's
    // content nests deeper than
    // maximumContentNesting (ContentNesting.h) or its resources deeper than
    // maximumResourceNesting (ResourceNesting.h), or when drawing was stopped. Damaged parts
    // (ContentReach: unreadable images, Type3 glyphs that draw themselves) are left out, as
    // other readers leave them out, and named in the pixels' leftOutParts().
    // To get there it rewrites the page in memory (never in the file): its own /MediaBox and
    // /CropBox become mediaBox, its /Rotate 0 and its /UserUnit 1, for as long as it draws; the
    // page is left as it was, so that a page the tree names twice reads the same both times.
    std::unique_ptr<PagePixels> render(int index, const PageBox &mediaBox, double scale, int width, int height);

    // CCITT Group 4 codes (K -1, ending in the end-of-block mark) of a width x height picture
    // of one bit a pixel: packed rows of (width + 7) / 8 bytes, most significant bit first, 1
    // white. Nothing when MuPDF fails or is refused memory.
    std::optional<std::vector<unsigned char>> faxG4(const std::vector<unsigned char> &bits, int width, int height);

    // Forgets the decoded images, fonts and other resources kept for later pages: after work
    // that was refused memory, what it decoded may be incomplete, and a retry must decode it
    // afresh.
    void forgetDecodedResources();

    // Makes the page being drawn, and every later one, stop soon and fail. The one member that
    // another thread may call, at any time, while render() runs.
    void stopDrawing() noexcept;

private:
    struct Drawing;

    explicit MuPDFDocument(std::unique_ptr<RegularFile> file, std::unique_ptr<ContextAllocator> allocator);

    std::unique_ptr<RegularFile> m_file; // outlives the document, which reads it
    std::unique_ptr<ContextAllocator> m_allocator; // outlives the context, which it serves
    std::unique_ptr<Drawing> m_drawing; // what MuPDF and other threads report about drawing
    fz_context *m_context = nullptr;
    pdf_document *m_document = nullptr;
};

} // namespace pagrex
