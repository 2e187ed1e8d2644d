#pragma once

#include <mupdf/fitz.h>

namespace pagrex {

// Fill and stroke a path on a device, part by part when its parts lie far apart.
//
// MuPDF 1.21's rasterizer visits every pixel of a path's bounding box, row by row, whatever
// the path covers. A path of a few short lines spread over the whole page (a printer's crop
// marks, the rules of a table) therefore costs a pass over the whole page. Parts whose pixels
// may meet are kept together; groups of parts whose boxes (two pixels wider on each side) are
// disjoint, drawn one by one, give exactly the same pixels, since no pixel's coverage comes from
// two groups. Paths that gain little, dashed ones and paths of many parts are drawn whole.
//
// Called from a device callback: MuPDF's failures propagate as its exceptions.
void fillPathInParts(fz_context *ctx, fz_device *target, const fz_path *path, int evenOdd, fz_matrix ctm,
                     fz_colorspace *colorspace, const float *color, float alpha, fz_color_params params);
void strokePathInParts(fz_context *ctx, fz_device *target, const fz_path *path, const fz_stroke_state *stroke,
                       fz_matrix ctm, fz_colorspace *colorspace, const float *color, float alpha,
                       fz_color_params params);

} // namespace pagrex
