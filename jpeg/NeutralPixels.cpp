#include "NeutralPixels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pagrex {

namespace {

// Sixteen bytes handled as one, in the compiler's portable vector type: the check reads every
// byte of every page, and one pixel at a time it cost as much as a fifth of a page's time.
using Bytes = unsigned char __attribute__((vector_size(16)));

Bytes load(const unsigned char *from)
{
    Bytes bytes;
    std::memcpy(&bytes, from, sizeof bytes);
    return bytes;
}

// Written as larger minus smaller, which the compiler turns into byte maximum and minimum
// instructions.
Bytes distance(Bytes a, Bytes b)
{
    const Bytes larger = a > b ? a : b;
    const Bytes smaller = a > b ? b : a;
    return larger - smaller;
}

// Which byte-to-byte distances belong to one pixel. Over 48 bytes (16 pixels, three vectors),
// byte i is red, green or blue as i % 3 is 0, 1 or 2: the distance to the next byte counts from
// red and green (red-green, green-blue), the distance two bytes on from red alone (red-blue).
struct PhaseMasks
{
    Bytes nextByte[3];
    Bytes byteAfterNext[3];
};

constexpr PhaseMasks makeMasks()
{
    PhaseMasks masks{};
    for (int vector = 0; vector < 3; ++vector) {
        for (int lane = 0; lane < 16; ++lane) {
            const int channel = (16 * vector + lane) % 3;
            masks.nextByte[vector][lane] = channel != 2 ? 0xff : 0;
            masks.byteAfterNext[vector][lane] = channel == 0 ? 0xff : 0;
        }
    }
    return masks;
}

bool anyAbove(Bytes spreads, unsigned char limit)
{
    const Bytes above = spreads > Bytes{} + limit ? Bytes{} + 1 : Bytes{};
    std::uint64_t halves[2];
    std::memcpy(halves, &above, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

int pixelSpread(const unsigned char *pixel)
{
    return std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]});
}

bool rowNeutral(const unsigned char *row, int width)
{
    static const PhaseMasks masks = makeMasks();
    const std::ptrdiff_t bytes = 3 * std::ptrdiff_t(width);
    std::ptrdiff_t at = 0;
    Bytes widest{};
    // Each block reads two bytes past its 48: they must still be in the row.
    for (; at + 48 + 2 <= bytes; at += 48) {
        for (int vector = 0; vector < 3; ++vector) {
            const unsigned char *from = row + at + 16 * vector;
            const Bytes here = load(from);
            const Bytes next = distance(here, load(from + 1)) & masks.nextByte[vector];
            const Bytes afterNext = distance(here, load(from + 2)) & masks.byteAfterNext[vector];
            widest = next > widest ? next : widest;
            widest = afterNext > widest ? afterNext : widest;
        }
    }
    if (anyAbove(widest, neutralSpread))
        return false;
    for (; at < bytes; at += 3) {
        if (pixelSpread(row + at) > neutralSpread)
            return false;
    }
    return true;
}

} // namespace

bool allNeutral(const unsigned char *pixels, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        if (!rowNeutral(pixels + std::ptrdiff_t(y) * stride, width))
            return false;
    }
    return true;
}

} // namespace pagrex
