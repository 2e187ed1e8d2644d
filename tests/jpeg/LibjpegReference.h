#pragma once

#include "JPEGComponent.h"
#include "JPEGTransform.h"

#include <vector>

// libjpeg-turbo itself, as the reference our JPEG encoder must match byte for byte.
namespace libjpegreference {

// Packed RGB rows (width * 3 bytes apart) encoded the way pictures were made with libjpeg:
// the fast integer DCT, Huffman tables made for the picture, progressive by spectral selection
// (DC; luminance AC 1-20 and 21-63; each chroma's AC), grey as the luminance alone, colour with
// the luminance sampled 2 x 2 or 1 x 1 as the layout says.
std::vector<unsigned char> encode(const std::vector<unsigned char> &rgb, int width, int height, int quality,
                                  pagrex::JPEGTransform::Layout layout);

// libjpeg's own entropy coding of the given coefficients and tables, with the same settings.
std::vector<unsigned char> write(int width, int height, const std::vector<pagrex::JPEGComponent> &components);

// The quantized coefficients and tables a JPEG file holds, as libjpeg reads them back.
std::vector<pagrex::JPEGComponent> coefficients(const std::vector<unsigned char> &jpeg);

} // namespace libjpegreference
