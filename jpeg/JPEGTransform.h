#pragma once

#include "JPEGComponent.h"

#include <vector>

// The lossy half of JPEG encoding: colour conversion, 4:2:0 subsampling, the fast integer DCT
// and quantization with the standard tables scaled to a quality. It computes exactly what
// libjpeg-turbo computes with the same settings (its JDCT_IFAST method), so pictures keep
// their pixels; what it adds is speed on pages: a block of one flat colour, most of a text
// page, is known to have no AC coefficients and skips the transform.
namespace pagrex::JPEGTransform {

// Packed 8-bit RGB rows, stride bytes apart, at quality 1 to 100. Grey gives one component:
// the luminance. Colour gives Y (2 x 2 sampling), Cb and Cr.
std::vector<JPEGComponent> transform(const unsigned char *pixels, int width, int height, int stride, int quality,
                                     bool grey);

} // namespace pagrex::JPEGTransform
