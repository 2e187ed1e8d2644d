#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// What a page's JPEG says of itself, read from its markers alone, without decoding a pixel:
// both sides check a picture with it before it goes on. Only what our encoder writes passes:
// an 8-bit baseline, extended or progressive frame of one or three components.
namespace pagrex::JPEGHeader {

struct ImageSize
{
    int width = 0;
    int height = 0;
    friend bool operator==(const ImageSize &, const ImageSize &) = default;
};

struct Frame
{
    ImageSize size;
    int components = 0; // 1 for grey, 3 for colour
    std::size_t length = 0; // the bytes from the start marker to the end marker, both included
};

// Walks the JPEG's marker segments from the start marker (which must come first) through each
// scan's entropy-coded data to the end marker, and returns its frame header. Nothing when a
// marker or segment is missing, cut short or out of place, when the frame is of another kind,
// precision or component count, or when no scan comes before the end. Bytes after the end
// marker are not part of the picture: length leaves them out.
std::optional<Frame> readFrame(const std::vector<unsigned char> &jpeg);

// The pixel size a decoder would produce from these bytes; nothing when readFrame refuses them.
std::optional<ImageSize> decodedSize(const std::vector<unsigned char> &jpeg);

} // namespace pagrex::JPEGHeader
