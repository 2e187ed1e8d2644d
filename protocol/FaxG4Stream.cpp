#include "FaxG4Stream.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pagrex::FaxG4Stream {

namespace {

struct Code
{
    std::uint16_t bits;
    std::uint8_t length;
};

// T.4's run-length codes, index n standing for a run of n (terminating) or n * 64 (make-up)
// pixels; make-up codes 28 to 40 (1792 to 2560) are the same for both colours.
constexpr Code whiteTerminating[64] = {
    {0x35, 8}, {0x7, 6},  {0x7, 4},  {0x8, 4},  {0xb, 4},  {0xc, 4},  {0xe, 4},  {0xf, 4},  {0x13, 5}, {0x14, 5},
    {0x7, 5},  {0x8, 5},  {0x8, 6},  {0x3, 6},  {0x34, 6}, {0x35, 6}, {0x2a, 6}, {0x2b, 6}, {0x27, 7}, {0xc, 7},
    {0x8, 7},  {0x17, 7}, {0x3, 7},  {0x4, 7},  {0x28, 7}, {0x2b, 7}, {0x13, 7}, {0x24, 7}, {0x18, 7}, {0x2, 8},
    {0x3, 8},  {0x1a, 8}, {0x1b, 8}, {0x12, 8}, {0x13, 8}, {0x14, 8}, {0x15, 8}, {0x16, 8}, {0x17, 8}, {0x28, 8},
    {0x29, 8}, {0x2a, 8}, {0x2b, 8}, {0x2c, 8}, {0x2d, 8}, {0x4, 8},  {0x5, 8},  {0xa, 8},  {0xb, 8},  {0x52, 8},
    {0x53, 8}, {0x54, 8}, {0x55, 8}, {0x24, 8}, {0x25, 8}, {0x58, 8}, {0x59, 8}, {0x5a, 8}, {0x5b, 8}, {0x4a, 8},
    {0x4b, 8}, {0x32, 8}, {0x33, 8}, {0x34, 8}};
constexpr Code whiteMakeUp[28] = {{0, 0},    {0x1b, 5}, {0x12, 5}, {0x17, 6}, {0x37, 7}, {0x36, 8}, {0x37, 8},
                                  {0x64, 8}, {0x65, 8}, {0x68, 8}, {0x67, 8}, {0xcc, 9}, {0xcd, 9}, {0xd2, 9},
                                  {0xd3, 9}, {0xd4, 9}, {0xd5, 9}, {0xd6, 9}, {0xd7, 9}, {0xd8, 9}, {0xd9, 9},
                                  {0xda, 9}, {0xdb, 9}, {0x98, 9}, {0x99, 9}, {0x9a, 9}, {0x18, 6}, {0x9b, 9}};
constexpr Code blackTerminating[64] = {
    {0x37, 10}, {0x2, 3},   {0x3, 2},   {0x2, 2},   {0x3, 3},   {0x3, 4},   {0x2, 4},   {0x3, 5},
    {0x5, 6},   {0x4, 6},   {0x4, 7},   {0x5, 7},   {0x7, 7},   {0x4, 8},   {0x7, 8},   {0x18, 9},
    {0x17, 10}, {0x18, 10}, {0x8, 10},  {0x67, 11}, {0x68, 11}, {0x6c, 11}, {0x37, 11}, {0x28, 11},
    {0x17, 11}, {0x18, 11}, {0xca, 12}, {0xcb, 12}, {0xcc, 12}, {0xcd, 12}, {0x68, 12}, {0x69, 12},
    {0x6a, 12}, {0x6b, 12}, {0xd2, 12}, {0xd3, 12}, {0xd4, 12}, {0xd5, 12}, {0xd6, 12}, {0xd7, 12},
    {0x6c, 12}, {0x6d, 12}, {0xda, 12}, {0xdb, 12}, {0x54, 12}, {0x55, 12}, {0x56, 12}, {0x57, 12},
    {0x64, 12}, {0x65, 12}, {0x52, 12}, {0x53, 12}, {0x24, 12}, {0x37, 12}, {0x38, 12}, {0x27, 12},
    {0x28, 12}, {0x58, 12}, {0x59, 12}, {0x2b, 12}, {0x2c, 12}, {0x5a, 12}, {0x66, 12}, {0x67, 12}};
constexpr Code blackMakeUp[28] = {{0, 0},     {0xf, 10},  {0xc8, 12}, {0xc9, 12}, {0x5b, 12}, {0x33, 12}, {0x34, 12},
                                  {0x35, 12}, {0x6c, 13}, {0x6d, 13}, {0x4a, 13}, {0x4b, 13}, {0x4c, 13}, {0x4d, 13},
                                  {0x72, 13}, {0x73, 13}, {0x74, 13}, {0x75, 13}, {0x76, 13}, {0x77, 13}, {0x52, 13},
                                  {0x53, 13}, {0x54, 13}, {0x55, 13}, {0x5a, 13}, {0x5b, 13}, {0x64, 13}, {0x65, 13}};
constexpr Code sharedMakeUp[13] = {{0x8, 11},  {0xc, 11},  {0xd, 11},  {0x12, 12}, {0x13, 12}, {0x14, 12}, {0x15, 12},
                                   {0x16, 12}, {0x17, 12}, {0x1c, 12}, {0x1d, 12}, {0x1e, 12}, {0x1f, 12}};
constexpr int longestRunCode = 13;

// Run lengths by code: the entry at (1 << length) | bits, -1 where no code is.
class RunTable
{
public:
    RunTable(const Code (&terminating)[64], const Code (&makeUp)[28])
    {
        m_runs.fill(-1);
        for (int run = 0; run < 64; ++run)
            add(terminating[run], run);
        for (int step = 1; step < 28; ++step)
            add(makeUp[step], step * 64);
        for (int step = 0; step < 13; ++step)
            add(sharedMakeUp[step], (28 + step) * 64);
    }
    int operator[](int index) const { return m_runs[std::size_t(index)]; }

private:
    void add(Code code, int run) { m_runs[std::size_t((1 << code.length) | code.bits)] = std::int16_t(run); }
    std::array<std::int16_t, std::size_t(2) << longestRunCode> m_runs;
};

class BitReader
{
public:
    explicit BitReader(const std::vector<unsigned char> &bytes)
        : m_bytes(bytes)
    {}
    // The next bit, or -1 past the end.
    int next()
    {
        if (m_position >= m_bytes.size() * 8)
            return -1;
        const int bit = (m_bytes[m_position / 8] >> (7 - m_position % 8)) & 1;
        ++m_position;
        return bit;
    }
    std::size_t bytesUsed() const { return (m_position + 7) / 8; }

private:
    const std::vector<unsigned char> &m_bytes;
    std::size_t m_position = 0;
};

// One run of a colour: make-up codes, then a terminating code; -1 for anything else.
int readRun(BitReader &reader, const RunTable &table)
{
    int total = 0;
    for (;;) {
        int bits = 0, run = -1;
        for (int length = 1; length <= longestRunCode && run < 0; ++length) {
            const int bit = reader.next();
            if (bit < 0)
                return -1;
            bits = bits << 1 | bit;
            run = table[(1 << length) | bits];
        }
        if (run < 0)
            return -1;
        total += run;
        if (run < 64)
            return total;
        if (total > (1 << 24))
            return -1;
    }
}

enum class Mode { pass, horizontal, vertical, endOfLine, invalid };

// The next two-dimensional mode code; offset receives a vertical code's a1 - b1.
Mode readMode(BitReader &reader, int &offset)
{
    // Leading zeros, then the 1 that ends the code's prefix, then the bit that tells two codes apart.
    int zeros = 0;
    int bit = reader.next();
    for (; bit == 0 && zeros < 11; bit = reader.next())
        ++zeros;
    if (bit < 0)
        return Mode::invalid;
    if (zeros == 11)
        return bit == 1 ? Mode::endOfLine : Mode::invalid;
    switch (zeros) {
    case 0: offset = 0; return Mode::vertical;
    case 1:
    case 4:
    case 5: {
        const int side = reader.next();
        if (side < 0)
            return Mode::invalid;
        offset = (zeros == 1 ? 1 : zeros == 4 ? 2 : 3) * (side ? 1 : -1);
        return Mode::vertical;
    }
    case 2: return Mode::horizontal;
    case 3: return Mode::pass;
    }
    return Mode::invalid; // extensions and uncompressed mode: not ours
}

bool readEndOfLine(BitReader &reader)
{
    int offset = 0;
    return readMode(reader, offset) == Mode::endOfLine;
}

} // namespace

std::optional<std::size_t> codedLength(const std::vector<unsigned char> &bytes, int width, int height)
{
    static const RunTable white(whiteTerminating, whiteMakeUp);
    static const RunTable black(blackTerminating, blackMakeUp);
    if (width < 1 || height < 1)
        return std::nullopt;
    BitReader reader(bytes);
    // Each line as its changing elements: where a run of the other colour starts, from white.
    std::vector<int> reference, coding;
    for (int row = 0; row < height; ++row) {
        coding.clear();
        int a0 = -1;
        bool isBlack = false;
        std::size_t right = 0; // the first reference change right of a0
        while (a0 < width) {
            // b1: the first change right of a0 to the colour a0's run is not (changes alternate,
            // to black first); b2 the one after it.
            while (right < reference.size() && reference[right] <= a0)
                ++right;
            const std::size_t b = right + ((right % 2 == 1) != isBlack ? 1 : 0);
            const int b1 = b < reference.size() ? reference[b] : width;
            const int b2 = b + 1 < reference.size() ? reference[b + 1] : width;
            int offset = 0;
            const Mode mode = readMode(reader, offset);
            if (mode == Mode::pass) {
                if (b2 >= width)
                    return std::nullopt;
                a0 = b2;
            } else if (mode == Mode::vertical) {
                const int a1 = b1 + offset;
                if (a1 < 0 || a1 < a0 || (a1 == a0 && a0 >= 0) || a1 > width)
                    return std::nullopt;
                if (a1 < width)
                    coding.push_back(a1);
                a0 = a1;
                isBlack = !isBlack;
            } else if (mode == Mode::horizontal) {
                const int first = readRun(reader, isBlack ? black : white);
                const int second = first < 0 ? -1 : readRun(reader, isBlack ? white : black);
                const long long a1 = std::max(a0, 0) + (long long)first;
                const long long a2 = a1 + second;
                // Only a run that reaches the line's end may be empty, and the first at its start.
                if (second < 0 || a2 > width || (a0 >= 0 && a1 == a0) || (a2 == a1 && a1 < width))
                    return std::nullopt;
                if (a1 < width)
                    coding.push_back(int(a1));
                if (a2 < width)
                    coding.push_back(int(a2));
                a0 = int(a2);
            } else {
                return std::nullopt;
            }
        }
        reference.swap(coding);
    }
    if (!readEndOfLine(reader) || !readEndOfLine(reader))
        return std::nullopt;
    return reader.bytesUsed();
}

} // namespace pagrex::FaxG4Stream
