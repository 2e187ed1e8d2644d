#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// The limits both processes hold a page to: the renderer refuses to draw beyond them, and the
// engine refuses what comes back beyond them.
namespace pagrex {

// Largest number of pixels of one page's bitmap.
inline constexpr long long maximumPixelsPerPage = 32'000'000;

// The longest side, in pixels, of a page's picture: libjpeg's JPEG_MAX_DIMENSION, a little
// under the 65,535 of the format's 16-bit fields.
inline constexpr int largestPageSide = 65500;

// The most pages the engine takes from one source. Every page costs the engine a few dozen
// bytes until the output is finished, and at least a few hundred in the output, so a count
// nobody checks is memory and disk at a renderer's command; a hundred thousand pages, flattened,
// are already tens of gigabytes and hours of drawing, beyond any document a person flattens.
inline constexpr int largestPageCount = 100'000;

// Whether a page of width x height units can be written into the output: numbers are written
// as the shortest text that reads back as the same single-precision value (the precision of
// PDF readers), so a size is writable when it is finite at that precision and no smaller than
// the smallest normal single-precision number. Below that, a reader that scales the page to
// its window divides by the size into infinity.
bool canWritePageSize(double width, double height);

// The scale a page is drawn at, rounded once: every side is multiplied by it, so that 792 units
// at 300 dpi give 3300.0000000000005 and so 3301 pixels, the size the output has always had.
inline double pixelsPerUnit(int dpi)
{
    return double(dpi) / 72.0;
}

struct BitmapSize
{
    int width = 0;
    int height = 0;
    friend bool operator==(const BitmapSize &, const BitmapSize &) = default;
};

// The bitmap size of a page of width x height units drawn at dpi, each side rounded up and at
// least 1; nothing when a side or the product exceeds maximumPixelsPerPage, or a side is longer
// than a JPEG can be (largestPageSide). The renderer draws at this size and the engine expects
// it back.
std::optional<BitmapSize> pageBitmapSize(double widthUnits, double heightUnits, int dpi);

// The most bytes a page's JPEG of this size may hold: 3 bytes for each pixel of the picture
// padded to whole 16 x 16 blocks (libjpeg-turbo's worst case for 4:2:0 colour, the most our
// encoder stores at any quality; grey needs 2), plus 64 KiB of markers and tables. Our encoder
// stays near 1 byte a pixel on noise at the highest preset's quality, and a few hundred bytes of
// tables on the smallest pictures; colour at full resolution (4:4:4) fits at the presets'
// qualities, up to 0.92, and not at 1.0.
std::uint64_t largestJPEGBytes(BitmapSize size);

// The most bytes a page's one-bit CCITT Group 4 picture of this size may hold: a byte for each
// pixel, four for each row, plus 64 KiB. A T.6 code covers at least one pixel in at most 7 bits
// but at a row's ends, where a horizontal code may take 24 bits more; a text page holds a few
// hundredths of that.
std::uint64_t largestFaxBytes(BitmapSize size);

// The most JPEG bytes the engine takes for one document: 4 GiB, some forty pictures of the
// largest page at their worst, and more than a thousand colour photographs at the highest
// preset (about 3.6 MB each). A hostile file of a few kilobytes can otherwise have the renderer
// send pictures of noise for hours and fill the disk.
inline constexpr std::uint64_t largestDocumentJPEGBytes = std::uint64_t(4) << 30;

// How often a thread waiting for the other side's work asks whether it should stop that work.
inline constexpr std::chrono::milliseconds waitingPollInterval{50};

} // namespace pagrex
