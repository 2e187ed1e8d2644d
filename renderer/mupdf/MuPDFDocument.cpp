#include "MuPDFDocument.h"

#include "ContentNesting.h"
#include "DrawFilter.h"
#include "MuPDFCalls.h"
#include "PDFRecords.h"
#include "PageTreeRepair.h"
#include "ResourceNesting.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

namespace pagrex {

// What MuPDF and other threads say about drawing. MuPDF reads the cookie's abort flag while
// it draws, without synchronization; we write and read the flag as an atomic.
struct MuPDFDocument::Drawing
{
    fz_cookie cookie = {};
    bool exceptionStackOverflowed = false;
};

// MuPDF reports failures by longjmp, which is undefined behaviour across a frame that holds
// C++ objects with destructors, and it leaks them. So every fz_try below sits in a function
// whose locals are plain values, and C++ objects are made before MuPDF's, never inside a try.

namespace {

// Decoded resources a document keeps: bounded so that long documents stay small.
constexpr size_t resourceStoreBytes = 64 << 20;

void *allocateHook(void *allocator, size_t size)
{
    return static_cast<ContextAllocator *>(allocator)->allocateForMuPDF(size);
}

void *reallocateHook(void *allocator, void *block, size_t size)
{
    return static_cast<ContextAllocator *>(allocator)->reallocateForMuPDF(block, size);
}

void releaseHook(void *allocator, void *block)
{
    static_cast<ContextAllocator *>(allocator)->releaseForMuPDF(block);
}

void ignoreMessage(void *, const char *) {}

// MuPDF's interpreter and parser give up on content nested deeper than its exception stack
// (256 entries), print this message, and carry on as if the content were not there.
void noteExceptionStackOverflow(void *overflowed, const char *message)
{
    if (std::strcmp(message, "exception stack overflow!") == 0)
        *static_cast<bool *>(overflowed) = true;
}

// A context of the document's own, without locks: the document is used by one thread at a
// time and shares nothing with other documents. Null when MuPDF cannot set it up.
fz_context *newContext(ContextAllocator &allocator, bool &exceptionStackOverflowed)
{
    // Setting a context up writes a static buffer in MuPDF 1.21 (fz_seed48): one at a time.
    static std::mutex creation;
    const fz_alloc_context hooks = {&allocator, allocateHook, reallocateHook, releaseHook};
    fz_context *context = nullptr;
    {
        // fz_new_context returns null on failure: no longjmp crosses the lock.
        const std::lock_guard<std::mutex> lock(creation);
        context = fz_new_context(&hooks, nullptr, resourceStoreBytes);
    }
    if (context) {
        fz_set_warning_callback(context, ignoreMessage, nullptr);
        fz_set_error_callback(context, noteExceptionStackOverflow, &exceptionStackOverflowed);
        // Colour management, which the MuPDF of cmake/MuPDF.cmake has: embedded ICC profiles,
        // DeviceCMYK through MuPDF's default CMYK profile unless the document's output intent
        // names another, Lab, and spot colours through their alternates, all into sRGB.
        fz_enable_icc(context);
    }
    return context;
}

PageBox standardized(fz_rect rect)
{
    return PageBox{std::min(rect.x0, rect.x1), std::min(rect.y0, rect.y1), std::max(rect.x0, rect.x1),
                   std::max(rect.y0, rect.y1)};
}

fz_rect toRect(const PageBox &box)
{
    return fz_make_rect(float(box.x0), float(box.y0), float(box.x1), float(box.y1));
}

// Some writers point the trailer's /Root at the wrong object. When the named root has no
// page tree, adopt the first catalog that has one, as forgiving readers do.
void adoptCatalogWhenRootIsWrong(fz_context *ctx, pdf_document *document)
{
    if (pdf_is_dict(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, document), "Root/Pages")))
        return;
    // Only now: reading the root may have repaired the file and replaced its trailer.
    pdf_obj *trailer = pdf_trailer(ctx, document);
    const int objectCount = pdf_xref_len(ctx, document);
    for (int number = 1; number < objectCount; ++number) {
        pdf_obj *volatile object = nullptr;
        volatile bool adopted = false;
        fz_try(ctx)
        {
            object = pdf_load_object(ctx, document, number);
            if (pdf_name_eq(ctx, pdf_dict_get(ctx, object, PDF_NAME(Type)), PDF_NAME(Catalog)) &&
                pdf_is_dict(ctx, pdf_dict_get(ctx, object, PDF_NAME(Pages)))) {
                pdf_dict_put_drop(ctx, trailer, PDF_NAME(Root), pdf_new_indirect(ctx, document, number, 0));
                adopted = true;
            }
        }
        fz_always(ctx)
        {
            pdf_drop_obj(ctx, object);
        }
        fz_catch(ctx)
        {
            // A damaged object is simply not the catalog.
        }
        if (adopted)
            return;
    }
}

// Null when the file cannot be parsed as a PDF. The document reads the file until dropped.
pdf_document *openedPDF(fz_context *ctx, std::FILE *file)
{
    fz_stream *volatile stream = nullptr;
    pdf_document *volatile document = nullptr;
    fz_try(ctx)
    {
        stream = fz_open_file_ptr_no_close(ctx, file);
        // Always the PDF parser, whatever the file's name says.
        document = pdf_open_document_with_stream(ctx, stream);
        adoptCatalogWhenRootIsWrong(ctx, document);
        repairPageTree(ctx, document);
    }
    fz_always(ctx)
    {
        fz_drop_stream(ctx, stream); // the document keeps its own reference
    }
    fz_catch(ctx)
    {
        pdf_drop_document(ctx, document);
        document = nullptr;
    }
    return document;
}

int countedPages(fz_context *ctx, pdf_document *document)
{
    volatile int count = -1;
    fz_try(ctx)
    {
        count = pdf_count_pages(ctx, document);
    }
    fz_catch(ctx)
    {
        count = -1;
    }
    return count;
}

// False when the page cannot be fetched.
bool readGeometry(fz_context *ctx, pdf_document *document, int index, fz_rect &mediaBox, int &rotation, float &userUnit)
{
    volatile bool found = false;
    fz_try(ctx)
    {
        pdf_obj *page = pdf_lookup_page_obj(ctx, document, index);
        pdf_obj *box = pdf_dict_get_inheritable(ctx, page, PDF_NAME(MediaBox));
        // A missing box would read as a huge inverted rectangle; readers take US Letter.
        mediaBox = pdf_is_array(ctx, box) ? pdf_to_rect(ctx, box) : fz_make_rect(0, 0, 612, 792);
        rotation = pdf_to_int(ctx, pdf_dict_get_inheritable(ctx, page, PDF_NAME(Rotate)));
        // Not inherited: the unit belongs to the page alone.
        userUnit = pdf_to_real(ctx, pdf_dict_get(ctx, page, PDF_NAME(UserUnit)));
        found = true;
    }
    fz_catch(ctx)
    {
        found = false;
    }
    return found;
}

int rightAngle(int degrees)
{
    const int normalized = ((degrees % 360) + 360) % 360;
    return normalized % 90 == 0 ? normalized : 0;
}

// The page entries that drawing rewrites, and their values as the page has them (null when it
// has none): drawing puts them back.
struct PageEntries
{
    static constexpr int count = 4;
    pdf_obj *values[count] = {};
};

pdf_obj *rewrittenKey(int entry)
{
    pdf_obj *const keys[PageEntries::count] = {PDF_NAME(MediaBox), PDF_NAME(CropBox), PDF_NAME(Rotate),
                                               PDF_NAME(UserUnit)};
    return keys[entry];
}

// Throws MuPDF's errors; what it kept is in `kept` either way, for restoreEntries to drop.
void keepEntries(fz_context *ctx, pdf_obj *pageObject, PageEntries &kept)
{
    for (int entry = 0; entry < PageEntries::count; ++entry)
        kept.values[entry] = pdf_keep_obj(ctx, pdf_dict_get(ctx, pageObject, rewrittenKey(entry)));
}

// Puts the kept entries back and drops them. False when MuPDF fails to.
bool restoreEntries(fz_context *ctx, pdf_document *document, pdf_obj *pageObject, PageEntries &kept)
{
    volatile bool restored = false;
    fz_try(ctx)
    {
        changeInMemory(ctx, document, [&] {
            for (int entry = 0; entry < PageEntries::count; ++entry) {
                if (kept.values[entry])
                    pdf_dict_put(ctx, pageObject, rewrittenKey(entry), kept.values[entry]);
                else
                    pdf_dict_del(ctx, pageObject, rewrittenKey(entry));
            }
        });
        restored = true;
    }
    fz_always(ctx)
    {
        for (pdf_obj *&value : kept.values) {
            pdf_drop_obj(ctx, value);
            value = nullptr;
        }
    }
    fz_catch(ctx)
    {
        restored = false;
    }
    return restored;
}

// MuPDF draws the crop box with /Rotate applied, scaled by /UserUnit. Pointing the page's own
// crop box at the media box and clearing its rotation and unit, in memory only, makes it draw
// the whole media box upright at the bitmap's scale, with transparency groups clipped to the
// right area. Throws MuPDF's errors.
void showWholeMediaBoxUpright(fz_context *ctx, pdf_document *document, pdf_obj *pageObject, fz_rect mediaBox)
{
    changeInMemory(ctx, document, [&] {
        pdf_dict_put_drop(ctx, pageObject, PDF_NAME(MediaBox), pdf_new_rect(ctx, document, mediaBox));
        pdf_dict_put_drop(ctx, pageObject, PDF_NAME(CropBox), pdf_new_rect(ctx, document, mediaBox));
        pdf_dict_put_int(ctx, pageObject, PDF_NAME(Rotate), 0);
        // The caller's scale holds the unit: MuPDF must not apply it again.
        pdf_dict_put_int(ctx, pageObject, PDF_NAME(UserUnit), 1);
    });
}

// The page's display list, recorded with the cookie so that a stop reaches the interpreter
// of its content streams. Throws MuPDF's errors.
fz_display_list *recordedPage(fz_context *ctx, fz_page *page, fz_cookie *cookie)
{
    fz_display_list *list = fz_new_display_list(ctx, fz_bound_page(ctx, page));
    fz_device *volatile recorder = nullptr;
    fz_try(ctx)
    {
        recorder = fz_new_list_device(ctx, list);
        fz_run_page(ctx, page, recorder, fz_identity, cookie);
        fz_close_device(ctx, recorder);
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, recorder);
    }
    fz_catch(ctx)
    {
        fz_drop_display_list(ctx, list);
        fz_rethrow(ctx);
    }
    return list;
}

// The page drawn as MuPDFDocument::render describes; null on failure. A stopped drawing ends
// early and returns what it has: the caller checks the cookie. reach receives what the content
// reaches.
fz_pixmap *drawnPage(fz_context *ctx, pdf_document *document, int index, fz_rect mediaBox, float scale, int width,
                     int height, fz_cookie *cookie, ContentReach &reach)
{
    pdf_obj *volatile pageObject = nullptr;
    PageEntries kept;
    fz_page *volatile page = nullptr;
    fz_display_list *volatile list = nullptr;
    fz_pixmap *volatile pixmap = nullptr;
    fz_device *volatile device = nullptr;
    volatile bool restored = true;
    fz_try(ctx)
    {
        pdf_obj *const object = pdf_lookup_page_obj(ctx, document, index);
        // Before MuPDF loads the page, which walks nested resources with unbounded recursion.
        if (!resourcesNestWithinLimit(ctx, object))
            fz_throw(ctx, FZ_ERROR_GENERIC, "resources nest too deep");
        reach = measureContent(ctx, document, object);
        if (!reach.withinLimit)
            fz_throw(ctx, FZ_ERROR_GENERIC, "content nests too deep");
        pageObject = object;
        keepEntries(ctx, object, kept);
        showWholeMediaBoxUpright(ctx, document, object, mediaBox);
        page = fz_load_page(ctx, &document->super, index);
        list = recordedPage(ctx, page, cookie);

        pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), width, height, nullptr, 0);
        fz_clear_pixmap_with_value(ctx, pixmap, 255);
        device = fz_new_draw_device(ctx, fz_identity, pixmap);
        if (!runIntoDrawDevice(ctx, list, device, fz_scale(scale, scale),
                               fz_make_rect(0, 0, float(width), float(height)), cookie))
            fz_throw(ctx, FZ_ERROR_GENERIC, "cannot draw page");
        fz_close_device(ctx, device);
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, device);
        fz_drop_display_list(ctx, list);
        fz_drop_page(ctx, page);
        if (pageObject)
            restored = restoreEntries(ctx, document, pageObject, kept);
    }
    fz_catch(ctx)
    {
        fz_drop_pixmap(ctx, pixmap);
        pixmap = nullptr;
    }
    if (!restored) {
        // Later pages that name this one would read the rewritten entries.
        fz_drop_pixmap(ctx, pixmap);
        pixmap = nullptr;
    }
    return pixmap;
}

} // namespace

PagePixels::~PagePixels()
{
    fz_drop_pixmap(m_context, m_pixmap);
}

const unsigned char *PagePixels::samples() const
{
    return fz_pixmap_samples(m_context, m_pixmap);
}

int PagePixels::stride() const
{
    return static_cast<int>(fz_pixmap_stride(m_context, m_pixmap));
}

MuPDFDocument::MuPDFDocument(std::unique_ptr<RegularFile> file, std::unique_ptr<ContextAllocator> allocator)
    : m_file(std::move(file))
    , m_allocator(std::move(allocator))
    , m_drawing(std::make_unique<Drawing>())
{}

std::unique_ptr<MuPDFDocument> MuPDFDocument::open(std::unique_ptr<RegularFile> file,
                                                   std::unique_ptr<ContextAllocator> allocator)
{
    std::unique_ptr<MuPDFDocument> document(new MuPDFDocument(std::move(file), std::move(allocator)));
    document->m_context = newContext(*document->m_allocator, document->m_drawing->exceptionStackOverflowed);
    if (!document->m_context)
        return nullptr;
    document->m_document = openedPDF(document->m_context, document->m_file->stream());
    if (!document->m_document)
        return nullptr;
    return document;
}

std::unique_ptr<MuPDFDocument> MuPDFDocument::open(const std::filesystem::path &path,
                                                   std::unique_ptr<ContextAllocator> allocator)
{
    std::unique_ptr<RegularFile> file = RegularFile::open(path);
    if (!file)
        return nullptr;
    return open(std::move(file), std::move(allocator));
}

MuPDFDocument::~MuPDFDocument()
{
    if (m_context) {
        pdf_drop_document(m_context, m_document);
        fz_drop_context(m_context);
    }
}

bool MuPDFDocument::isEncrypted() const
{
    // Not fz_needs_password: it is false when only an owner password is set.
    return m_document->crypt != nullptr;
}

std::optional<int> MuPDFDocument::pageCount() const
{
    const int count = countedPages(m_context, m_document);
    if (count < 0)
        return std::nullopt;
    return count;
}

std::optional<PageGeometry> MuPDFDocument::pageGeometry(int index) const
{
    fz_rect mediaBox = fz_empty_rect;
    int rotation = 0;
    float userUnit = 0;
    if (!readGeometry(m_context, m_document, index, mediaBox, rotation, userUnit))
        return std::nullopt;
    return PageGeometry{standardized(mediaBox), rightAngle(rotation),
                        userUnit > 0 && std::isfinite(userUnit) ? double(userUnit) : 1.0};
}

std::unique_ptr<PagePixels> MuPDFDocument::render(int index, const PageBox &mediaBox, double scale, int width,
                                                  int height)
{
    std::unique_ptr<PagePixels> pixels(new PagePixels(m_context));
    // Earlier work's refusals and overflows are not this page's.
    m_allocator->takeRefusal();
    m_drawing->exceptionStackOverflowed = false;
    ContentReach reach;
    pixels->m_pixmap = drawnPage(m_context, m_document, index, toRect(mediaBox), float(scale), width, height,
                                 &m_drawing->cookie, reach);
    const bool stopped = std::atomic_ref<int>(m_drawing->cookie.abort).load() != 0;
    if (m_allocator->takeRefusal() || m_drawing->exceptionStackOverflowed || stopped || !pixels->m_pixmap)
        return nullptr;
    pixels->m_leftOutParts =
        (reach.unreadableImage ? unreadableImage : 0u) | (reach.selfDrawingGlyph ? selfDrawingGlyph : 0u);
    return pixels;
}

std::optional<std::vector<unsigned char>> MuPDFDocument::faxG4(const std::vector<unsigned char> &bits, int width,
                                                               int height)
{
    m_allocator->takeRefusal();
    fz_context *ctx = m_context;
    fz_buffer *codes =
        caught<fz_buffer *>(ctx, nullptr, [&] { return fz_compress_ccitt_fax_g4(ctx, bits.data(), width, height); });
    std::optional<std::vector<unsigned char>> result;
    try {
        if (codes && !m_allocator->takeRefusal()) {
            unsigned char *data = nullptr;
            const std::size_t length = fz_buffer_storage(ctx, codes, &data);
            result.emplace(data, data + length);
        }
    } catch (...) {
        fz_drop_buffer(ctx, codes);
        throw;
    }
    fz_drop_buffer(ctx, codes);
    return result;
}

void MuPDFDocument::forgetDecodedResources()
{
    // Eviction only drops references: nothing here throws.
    fz_empty_store(m_context);
}

void MuPDFDocument::stopDrawing() noexcept
{
    std::atomic_ref<int>(m_drawing->cookie.abort).store(1);
}

} // namespace pagrex
