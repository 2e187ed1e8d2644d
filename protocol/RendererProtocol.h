#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What the engine and its renderer process (pagrex-render) say to each other over the socket
// they share. The renderer is started with that socket as descriptor socketDescriptor and the
// source file, opened by the engine, as descriptors firstSourceDescriptor onwards: one for each
// page worker, each with a read position of its own. It gets no path. Every message is a
// header (kind, payload length) and its payload; both sides run on the same machine, so
// numbers travel in its own byte order. The engine trusts nothing it reads: a message that
// does not parse, or claims more bytes than its kind can hold, ends the renderer.
namespace pagrex::RendererProtocol {

inline constexpr int socketDescriptor = 3;
inline constexpr int firstSourceDescriptor = 4;
// Descriptors of the source a renderer takes at most, and so its page workers.
inline constexpr int largestSourceCount = 64;

enum class Kind : std::uint32_t {
    // Engine to renderer, first: what to do with the sources it was started with (the request's
    // fields below as payload). With inspectEach it was started with none: each source then
    // comes as one more inspectEach message carrying a descriptor (SCM_RIGHTS), answered
    // with opened or failed, until the engine closes the socket.
    inspect = 1,
    render = 2,
    inspectEach = 3,
    // Engine to renderer, right after a render request: how many languages to read each page's
    // words in (uint32; 0: none, no words), then one more recognise message for each, its name
    // as payload and the descriptor of its data with it (SCM_RIGHTS).
    recognise = 4,
    // Renderer to engine: the page count once the source opened (int32), then for render each
    // chosen page in order (pageFieldsSize bytes of fields, then the picture), a page drawn without
    // damaged parts of the source preceded by a leftOut message (the page's index as int32,
    // then the parts as uint32: the bits of the engine's LeftOutPart, at least one); or a
    // failure (code and page as int32, pixels as int64), after which the renderer exits.
    opened = 10,
    page = 11,
    failed = 12,
    leftOut = 13,
    // Renderer to engine, with recognition on: the words read on the next page, before its page
    // message (after a leftOut one), when it has any (RecognisedWords.h).
    words = 14,
};

// A request's fields, all int32: the resolution in dpi (72 to 600), the JPEG quality (1 to
// 100), the colour mode (0 colour, 1 grey, 2 black and white), the count of sources, and the
// count of page ranges (0 for every page, at most largestRangeCount), followed by each range's
// first and last page numbers (int32 each, from 1; the last INT_MAX for "to the end"), in
// order and apart. The renderer draws the chosen pages in order, and none when a range lies
// beyond the source.
inline constexpr std::uint32_t requestFieldsSize = 5 * 4;
inline constexpr std::uint32_t largestRangeCount = 50'000;

// What a page message's picture is: a colour JPEG (YCbCr, 4:2:0), a grey JPEG (one channel),
// or one bit a pixel in CCITT Group 4 (K -1, rows from the top, 0 black, ending in EOFB).
enum class Picture : std::uint8_t { colourJPEG = 0, greyJPEG = 1, faxG4 = 2 };

// A page message's fields before its picture's bytes: its index (int32); its media box x0, y0,
// x1, y1 (double); its rotation (int32); the points a unit of the box measures, its /UserUnit
// or 1 (double); the Picture (uint8); the picture's width and height in pixels (int32).
// Written one after another, without padding.
inline constexpr std::uint32_t pageFieldsSize = 4 + 4 * 8 + 4 + 8 + 1 + 4 + 4;
// The longest answer to opening a source or failure report: the one of a failure.
inline constexpr std::uint32_t largestReplyPayload = 4 + 4 + 8;
// A leftOut message's payload.
inline constexpr std::uint32_t leftOutPayloadSize = 4 + 4;

struct Header
{
    Kind kind;
    std::uint32_t length;
};

// Failure codes beyond PDFProcessingError's cases.
inline constexpr std::int32_t outOfMemory = 1000;

// Appends plain values and byte runs to a payload.
class PayloadWriter
{
public:
    template <typename T> PayloadWriter &put(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof value);
        return *this;
    }
    PayloadWriter &putBytes(const std::vector<unsigned char> &bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    PayloadWriter &putText(std::string_view text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    const std::vector<unsigned char> &bytes() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

// Reads a payload back; every read checks that the bytes are there.
class PayloadReader
{
public:
    explicit PayloadReader(const std::vector<unsigned char> &bytes)
        : m_bytes(bytes)
    {}
    // False when fewer bytes than T remain; value is left alone then.
    template <typename T> bool get(T &value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (m_bytes.size() - m_position < sizeof value)
            return false;
        std::memcpy(&value, m_bytes.data() + m_position, sizeof value);
        m_position += sizeof value;
        return true;
    }
    // False when fewer than count bytes remain; text is left alone then.
    bool getText(std::size_t count, std::string &text)
    {
        if (m_bytes.size() - m_position < count)
            return false;
        text.assign(reinterpret_cast<const char *>(m_bytes.data() + m_position), count);
        m_position += count;
        return true;
    }
    bool atEnd() const { return m_position == m_bytes.size(); }

private:
    const std::vector<unsigned char> &m_bytes;
    std::size_t m_position = 0;
};

} // namespace pagrex::RendererProtocol
