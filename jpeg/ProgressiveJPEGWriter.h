#pragma once

#include "JPEGComponent.h"

#include <optional>
#include <vector>

// The entropy-coding half of the page picture's encoder: quantized coefficients in, a
// progressive JPEG file out, with Huffman tables made for the picture.
namespace pagrex::ProgressiveJPEGWriter {

// Writes a progressive JPEG file of width x height pixels from one component (grey: 1 x 1
// sampling, quantization table 0) or three (Y sampled 2 x 2 or 1 x 1 with table 0, Cb and Cr 1 x 1
// sharing table 1, which is taken from Cb). The scans are the DC of every component, then the luminance's
// AC 1-20 and 21-63 (grey: the same two bands), then each chroma's AC 1-63; the bytes are those
// libjpeg-turbo 2.1.5 writes for the same coefficients and scans with optimised Huffman tables.
// Returns nothing when a coefficient lies beyond what the file can code: an AC magnitude over
// 1023 or a step between DC values over 2047, or a side over 65535 pixels. Throws
// std::invalid_argument when the components do not have the shape described.
std::optional<std::vector<unsigned char>> write(int width, int height, const std::vector<JPEGComponent> &components);

} // namespace pagrex::ProgressiveJPEGWriter
