#pragma once

#include <optional>
#include <vector>

// What a page's JPEG says of itself, read from its header alone: both sides check a picture's
// size with it before it goes on.
namespace pagrex::JPEGHeader {

struct ImageSize
{
    int width = 0;
    int height = 0;
    friend bool operator==(const ImageSize &, const ImageSize &) = default;
};

// The pixel size a decoder would produce from these bytes; nothing when the header does not
// parse.
std::optional<ImageSize> decodedSize(const std::vector<unsigned char> &jpeg);

} // namespace pagrex::JPEGHeader
