#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// JPEG encoding and header reading over libjpeg-turbo.
namespace pagrex::JPEGCodec {

struct ImageSize
{
    int width = 0;
    int height = 0;
    friend bool operator==(const ImageSize &, const ImageSize &) = default;
};

// Encodes packed 8-bit RGB rows (stride bytes apart) at a quality from 0 to 1.
// Returns nothing when the encoder fails.
std::optional<std::vector<unsigned char>> encodeRGB(const unsigned char *pixels, int width, int height, int stride,
                                                    double quality);

// The pixel size a decoder would produce from these bytes, read from the header only.
std::optional<ImageSize> decodedSize(const std::vector<unsigned char> &jpeg);

} // namespace pagrex::JPEGCodec
