#include "JPEGHeader.h"

#include <cstring>

namespace pagrex::JPEGHeader {

namespace {

// Marker codes, the byte after 0xFF.
constexpr unsigned char startOfImage = 0xD8;
constexpr unsigned char endOfImage = 0xD9;
constexpr unsigned char startOfScan = 0xDA;
constexpr unsigned char firstRestart = 0xD0, lastRestart = 0xD7;
// Frames our encoder may write: baseline, extended sequential and progressive, Huffman-coded.
constexpr unsigned char baselineFrame = 0xC0, extendedFrame = 0xC1, progressiveFrame = 0xC2;

// Segments a decoder of those frames reads or skips: Huffman and quantization tables, restart
// interval, arithmetic-coding conditioning, application data and comments. Any other marker
// (another kind of frame, hierarchical coding, reserved codes) has no place in our pictures.
bool isSkippedSegment(unsigned char code)
{
    return code == 0xC4 || code == 0xCC || code == 0xDB || code == 0xDD || (code >= 0xE0 && code <= 0xEF) ||
           code == 0xFE;
}

unsigned bigEndian16(const unsigned char *bytes)
{
    return unsigned(bytes[0]) << 8 | bytes[1];
}

// The frame header's fields; nothing unless 8-bit samples, a size of at least 1 x 1 (0 lines
// would be given later, by a DNL marker), and one or three components.
std::optional<Frame> frameFrom(const unsigned char *segment, std::size_t length)
{
    if (length < 6)
        return std::nullopt;
    const int precision = segment[0];
    const int height = int(bigEndian16(segment + 1));
    const int width = int(bigEndian16(segment + 3));
    const int components = segment[5];
    if (precision != 8 || height < 1 || width < 1 || (components != 1 && components != 3) ||
        length != 6 + 3 * std::size_t(components))
        return std::nullopt;
    return Frame{{width, height}, components, 0};
}

// Where the entropy-coded data that starts at `position` ends: at the first marker that is
// neither a stuffed zero (0xFF00) nor a restart marker. Nothing when the data runs out first.
std::optional<std::size_t> entropyCodedEnd(const std::vector<unsigned char> &bytes, std::size_t position)
{
    for (;;) {
        // memchr: a page's scans are megabytes, walked on both sides of the process line.
        const void *marker =
            position < bytes.size() ? std::memchr(bytes.data() + position, 0xFF, bytes.size() - position) : nullptr;
        position = marker ? std::size_t(static_cast<const unsigned char *>(marker) - bytes.data()) : bytes.size();
        if (position + 1 >= bytes.size())
            return std::nullopt;
        const unsigned char next = bytes[position + 1];
        if (next != 0x00 && (next < firstRestart || next > lastRestart))
            return position;
        position += 2;
    }
}

} // namespace

std::optional<Frame> readFrame(const std::vector<unsigned char> &jpeg)
{
    if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != startOfImage)
        return std::nullopt;
    std::optional<Frame> frame;
    bool scanned = false;
    std::size_t position = 2;
    for (;;) {
        // A marker, after any number of 0xFF fill bytes.
        if (position >= jpeg.size() || jpeg[position] != 0xFF)
            return std::nullopt;
        while (position < jpeg.size() && jpeg[position] == 0xFF)
            ++position;
        if (position >= jpeg.size())
            return std::nullopt;
        const unsigned char code = jpeg[position++];
        if (code == endOfImage) {
            if (!frame || !scanned)
                return std::nullopt;
            frame->length = position;
            return frame;
        }

        // Every other marker our pictures hold starts a segment that gives its own length.
        if (jpeg.size() - position < 2)
            return std::nullopt;
        const std::size_t length = bigEndian16(&jpeg[position]);
        if (length < 2 || jpeg.size() - position < length)
            return std::nullopt;
        const unsigned char *segment = &jpeg[position + 2];
        const std::size_t segmentLength = length - 2;
        position += length;
        if (code == baselineFrame || code == extendedFrame || code == progressiveFrame) {
            if (frame)
                return std::nullopt;
            frame = frameFrom(segment, segmentLength);
            if (!frame)
                return std::nullopt;
        } else if (code == startOfScan) {
            const std::size_t scanComponents = segmentLength > 0 ? segment[0] : 0;
            if (!frame || scanComponents < 1 || scanComponents > 4 || segmentLength != 4 + 2 * scanComponents)
                return std::nullopt;
            const std::optional<std::size_t> end = entropyCodedEnd(jpeg, position);
            if (!end)
                return std::nullopt;
            position = *end;
            scanned = true;
        } else if (!isSkippedSegment(code)) {
            return std::nullopt;
        }
    }
}

std::optional<ImageSize> decodedSize(const std::vector<unsigned char> &jpeg)
{
    const std::optional<Frame> frame = readFrame(jpeg);
    if (!frame)
        return std::nullopt;
    return frame->size;
}

} // namespace pagrex::JPEGHeader
