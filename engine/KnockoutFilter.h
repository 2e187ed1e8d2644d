#pragma once

#include <mupdf/fitz.h>

namespace pagrex {

// Runs a page's display list into a draw device like fz_run_display_list, but first clears
// the knockout flag of every transparency group whose content is entirely opaque with normal
// blending. For such a group knockout changes nothing visible (only anti-aliased seams), yet
// MuPDF 1.21 composites each object of a knockout group through page-sized buffers, which
// turns some CAD and chart pages from seconds into minutes at print resolutions.
// Returns false when MuPDF fails; never throws (no longjmp leaves this function).
bool runWithoutNeedlessKnockout(fz_context *ctx, fz_display_list *list, fz_device *target, fz_matrix transform,
                                fz_rect scissor);

} // namespace pagrex
