#pragma once

#include <mupdf/fitz.h>

namespace pagrex {

// Runs a page's display list into a draw device like fz_run_display_list, with two shortcuts
// around MuPDF 1.21's costs that leave the pixels as they were:
// - it clears the knockout flag of every transparency group whose content is entirely opaque
//   with normal blending. For such a group knockout changes nothing visible (only anti-aliased
//   seams), yet MuPDF composites each object of a knockout group through page-sized buffers,
//   which turns some CAD and chart pages from seconds into minutes at print resolutions;
// - it draws paths whose parts lie far apart part by part (PathParts.h).
// Returns false when MuPDF fails or the scan runs out of memory. Neither a longjmp nor an
// exception leaves this function. Errors of the target device, which MuPDF swallows while it
// runs a list, do not count as failures here. The cookie (may be null) goes to every run of
// the list; a run it aborts ends early without failing, so the caller checks its flag.
bool runIntoDrawDevice(fz_context *ctx, fz_display_list *list, fz_device *target, fz_matrix transform, fz_rect scissor,
                       fz_cookie *cookie) noexcept;

} // namespace pagrex
