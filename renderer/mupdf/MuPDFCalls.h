#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

// Ways of calling MuPDF, which reports failures by longjmp: that is undefined behaviour across
// a frame that holds C++ objects with destructors. The functions called hold plain values only.
namespace pagrex {

// What MuPDF's getter returns, or fallback when it fails: for walks whose own records are C++
// objects, so that no longjmp crosses their frames.
template <typename Value, typename Get> Value caught(fz_context *ctx, Value fallback, Get get) noexcept
{
    volatile Value value = fallback;
    fz_try(ctx)
    {
        value = get();
    }
    fz_catch(ctx)
    {
        value = fallback;
    }
    return value;
}

// Runs change(), which changes the document's objects in memory. Before MuPDF 1.21 changes an
// object it copies it into a section for incremental saving; when that copy runs out of
// memory, both sections keep the one object, which is then freed twice. Changes made while the
// repair flag is up skip the copy, as those of MuPDF's own repair do. Nothing is ever saved
// from here. Throws MuPDF's errors.
template <typename Change> void changeInMemory(fz_context *ctx, pdf_document *document, Change change)
{
    document->repair_in_progress = 1;
    fz_try(ctx)
    {
        change();
    }
    fz_always(ctx)
    {
        document->repair_in_progress = 0;
    }
    fz_catch(ctx)
    {
        fz_rethrow(ctx);
    }
}

} // namespace pagrex
