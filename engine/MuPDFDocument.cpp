#include "MuPDFDocument.h"

#include "KnockoutFilter.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <mutex>

namespace pagrex {

namespace {

// Store of decoded resources shared by all documents: bounded so long documents stay small.
constexpr size_t resourceStoreBytes = 64 << 20;

std::mutex mupdfLocks[FZ_LOCK_MAX];

void lockMuPDF(void *, int lock)
{
    mupdfLocks[lock].lock();
}
void unlockMuPDF(void *, int lock)
{
    mupdfLocks[lock].unlock();
}
void ignoreMessage(void *, const char *) {}

// One process-wide context with locks; every document works in a clone of its own, which
// is what MuPDF needs for documents used on different threads.
fz_context *baseContext()
{
    static fz_locks_context locks = {nullptr, lockMuPDF, unlockMuPDF};
    static fz_context *context = [] {
        fz_context *created = fz_new_context(nullptr, &locks, resourceStoreBytes);
        if (created) {
            fz_set_warning_callback(created, ignoreMessage, nullptr);
            fz_set_error_callback(created, ignoreMessage, nullptr);
        }
        return created;
    }();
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

std::unique_ptr<MuPDFDocument> MuPDFDocument::open(const std::filesystem::path &path)
{
    fz_context *base = baseContext();
    fz_context *context = base ? fz_clone_context(base) : nullptr;
    if (!context)
        return nullptr;
    pdf_document *volatile document = nullptr;
    fz_try(context)
    {
        // Always the PDF parser, whatever the file's name says.
        document = pdf_open_document(context, path.c_str());
        adoptCatalogWhenRootIsWrong(context, document);
    }
    fz_catch(context)
    {
        pdf_drop_document(context, document);
        document = nullptr;
    }
    if (!document) {
        fz_drop_context(context);
        return nullptr;
    }
    return std::unique_ptr<MuPDFDocument>(new MuPDFDocument(context, document));
}

MuPDFDocument::~MuPDFDocument()
{
    pdf_drop_document(m_context, m_document);
    fz_drop_context(m_context);
}

bool MuPDFDocument::isEncrypted() const
{
    // Not fz_needs_password: it is false when only an owner password is set.
    return m_document->crypt != nullptr;
}

std::optional<int> MuPDFDocument::pageCount() const
{
    volatile int count = -1;
    fz_try(m_context)
    {
        count = pdf_count_pages(m_context, m_document);
    }
    fz_catch(m_context)
    {
        count = -1;
    }
    if (count < 0)
        return std::nullopt;
    return count;
}

std::optional<PageBox> MuPDFDocument::mediaBox(int index) const
{
    volatile bool found = false;
    fz_rect rect = fz_make_rect(0, 0, 612, 792);
    fz_try(m_context)
    {
        pdf_obj *page = pdf_lookup_page_obj(m_context, m_document, index);
        pdf_obj *box = pdf_dict_get_inheritable(m_context, page, PDF_NAME(MediaBox));
        // A missing box would read as a huge inverted rectangle; readers take US Letter.
        if (pdf_is_array(m_context, box))
            rect = pdf_to_rect(m_context, box);
        found = true;
    }
    fz_catch(m_context)
    {
        found = false;
    }
    if (!found)
        return std::nullopt;
    return standardized(rect);
}

int MuPDFDocument::rotation(int index) const
{
    volatile int degrees = 0;
    fz_try(m_context)
    {
        pdf_obj *page = pdf_lookup_page_obj(m_context, m_document, index);
        degrees = pdf_to_int(m_context, pdf_dict_get_inheritable(m_context, page, PDF_NAME(Rotate)));
    }
    fz_catch(m_context)
    {
        degrees = 0;
    }
    const int normalized = ((degrees % 360) + 360) % 360;
    return normalized % 90 == 0 ? normalized : 0;
}

std::unique_ptr<PagePixels> MuPDFDocument::render(int index, const PageBox &mediaBox, double scale, int width,
                                                  int height) const
{
    fz_context *ctx = m_context;
    fz_page *volatile page = nullptr;
    fz_display_list *volatile list = nullptr;
    fz_pixmap *volatile pixmap = nullptr;
    fz_device *volatile device = nullptr;
    volatile bool drawn = false;
    fz_var(page);
    fz_var(list);
    fz_var(pixmap);
    fz_var(device);
    fz_try(ctx)
    {
        // MuPDF draws the crop box with /Rotate applied. Pointing the page's own crop box
        // at the media box and clearing its rotation, in memory only, makes it draw the
        // whole media box upright, with transparency groups clipped to the right area.
        pdf_obj *pageObject = pdf_lookup_page_obj(ctx, m_document, index);
        pdf_dict_put_drop(ctx, pageObject, PDF_NAME(MediaBox), pdf_new_rect(ctx, m_document, toRect(mediaBox)));
        pdf_dict_put_drop(ctx, pageObject, PDF_NAME(CropBox), pdf_new_rect(ctx, m_document, toRect(mediaBox)));
        pdf_dict_put_int(ctx, pageObject, PDF_NAME(Rotate), 0);
        page = fz_load_page(ctx, &m_document->super, index);
        list = fz_new_display_list_from_page(ctx, page);

        pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), width, height, nullptr, 0);
        fz_clear_pixmap_with_value(ctx, pixmap, 255);
        device = fz_new_draw_device(ctx, fz_identity, pixmap);
        const fz_matrix transform = fz_scale(float(scale), float(scale));
        if (!runWithoutNeedlessKnockout(ctx, list, device, transform, fz_make_rect(0, 0, float(width), float(height))))
            fz_throw(ctx, FZ_ERROR_GENERIC, "cannot draw page");
        fz_close_device(ctx, device);
        drawn = true;
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, device);
        fz_drop_display_list(ctx, list);
        fz_drop_page(ctx, page);
    }
    fz_catch(ctx)
    {
        drawn = false;
    }
    if (!drawn) {
        fz_drop_pixmap(ctx, pixmap);
        return nullptr;
    }
    return std::make_unique<PagePixels>(ctx, pixmap);
}

} // namespace pagrex
