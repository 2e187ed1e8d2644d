#pragma once

#include "JPEGComponent.h"

#include <vector>

// The lossy half of JPEG encoding: colour conversion, 4:2:0 subsampling if asked, the fast integer DCT
// and quantization with the standard tables scaled to a quality. It computes exactly what
// libjpeg-turbo computes with the same settings (its JDCT_IFAST method), so pictures keep
// their pixels; what it adds is speed on pages: a block of one flat colour, most of a text
// page, is known to have no AC coefficients and skips the transform.
namespace pagrex::JPEGTransform {

// Which components a picture is stored as.
enum class Layout {
    grey, // the luminance alone
    halfResolution, // Y sampled 2 x 2, Cb and Cr 1 x 1: colour at half the resolution each way (4:2:0)
    fullResolution, // Y, Cb and Cr all 1 x 1 (4:4:4)
};

// Packed 8-bit RGB rows, stride bytes apart, at quality 1 to 100, as the layout's components.
std::vector<JPEGComponent> transform(const unsigned char *pixels, int width, int height, int stride, int quality,
                                     Layout layout);

} // namespace pagrex::JPEGTransform
