// The coding follows libjpeg-turbo's (jcphuff.c, jchuff.c), which is based in part on the work of
// the Independent JPEG Group, so that the files are byte for byte the ones it writes. The work is
// arranged differently: one survey of all blocks finds each block's nonzero coefficients and
// counts the symbols of every scan at once, and each scan's output then skips an empty band with
// one mask test instead of looking at its coefficients again.
#include "ProgressiveJPEGWriter.h"

#include "JPEGHuffmanTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pagrex::ProgressiveJPEGWriter {

namespace {

// libjpeg writes a run of empty bands out when it reaches this length.
constexpr unsigned longestEmptyRun = 0x7FFF;
constexpr int largestAcMagnitude = 1023;
constexpr int largestDcStep = 2047;
constexpr int largestSide = 65535;
// The most one block adds to a scan: 63 coefficients of at most 26 bits, a run of empty bands,
// every byte stuffed, and the bytes the bit writer stores beyond its end.
constexpr std::size_t mostBytesPerBlock = 512;

int magnitudeBits(int value)
{
    return std::bit_width(unsigned(value < 0 ? -value : value));
}

// The same for an AC coefficient, known to be within range, by table: it is done twice for
// every coefficient of the picture.
constexpr auto acMagnitudeBits = [] {
    std::array<std::uint8_t, largestAcMagnitude + 1> bits{};
    for (int magnitude = 1; magnitude <= largestAcMagnitude; ++magnitude)
        bits[magnitude] = std::uint8_t(std::bit_width(unsigned(magnitude)));
    return bits;
}();
int acBits(int value)
{
    const int sign = value >> 31;
    return acMagnitudeBits[(value ^ sign) - sign];
}

// What follows a symbol: a positive value as it is, a negative one as the complement of its
// magnitude, in `length` bits.
std::uint32_t valueBits(int value, int length)
{
    return std::uint32_t(value + (value >> 31)) & ((std::uint32_t(1) << length) - 1);
}

// Bands of zigzag positions first..last as a mask.
constexpr std::uint64_t bandMask(int first, int last)
{
    return (~std::uint64_t(0) >> (63 - last)) & ~((std::uint64_t(1) << first) - 1);
}

// The positions of a block's nonzero AC coefficients; false when one lies beyond what the file
// can code.
bool surveyBlock(const std::int16_t *block, std::uint64_t &nonzero)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Most blocks of a page have no AC at all: find those with one test.
    const __m128i *vectors = reinterpret_cast<const __m128i *>(block);
    __m128i any = _mm_and_si128(_mm_loadu_si128(vectors), _mm_set_epi16(-1, -1, -1, -1, -1, -1, -1, 0));
    for (int i = 1; i < 8; ++i)
        any = _mm_or_si128(any, _mm_loadu_si128(vectors + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, zero)) == 0xFFFF) {
        nonzero = 0;
        return true;
    }
    const __m128i high = _mm_set1_epi16(largestAcMagnitude);
    const __m128i low = _mm_set1_epi16(-largestAcMagnitude);
    std::uint64_t zeros = 0;
    std::uint64_t outside = 0;
    for (int i = 0; i < 64; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + i + 8));
        const __m128i aOutside = _mm_or_si128(_mm_cmpgt_epi16(a, high), _mm_cmplt_epi16(a, low));
        const __m128i bOutside = _mm_or_si128(_mm_cmpgt_epi16(b, high), _mm_cmplt_epi16(b, low));
        zeros |= std::uint64_t(
                     unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero)))))
                 << i;
        outside |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_packs_epi16(aOutside, bOutside)))) << i;
    }
    nonzero = ~zeros & ~std::uint64_t(1);
    // The DC coefficient is checked as a step from its predecessor.
    return (outside & ~std::uint64_t(1)) == 0;
#else
    nonzero = 0;
    bool inside = true;
    for (int k = 1; k < 64; ++k) {
        nonzero |= std::uint64_t(block[k] != 0) << k;
        inside &= block[k] >= -largestAcMagnitude && block[k] <= largestAcMagnitude;
    }
    return inside;
#endif
}

// The file's bytes.
class Output
{
public:
    explicit Output(std::size_t expected)
        : m_bytes(expected)
    {}

    void ensure(std::size_t count)
    {
        if (m_bytes.size() - m_used < count)
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + count));
    }
    void byte(unsigned value) { m_bytes[m_used++] = static_cast<unsigned char>(value); }
    void word(unsigned value)
    {
        byte(value >> 8);
        byte(value & 0xFF);
    }
    void marker(unsigned code, unsigned length)
    {
        byte(0xFF);
        byte(code);
        word(length);
    }

    // The room after what is written, for a scan's bits.
    unsigned char *next() { return m_bytes.data() + m_used; }
    unsigned char *end() { return m_bytes.data() + m_bytes.size(); }
    void advanceTo(const unsigned char *next) { m_used = std::size_t(next - m_bytes.data()); }

    std::vector<unsigned char> take()
    {
        m_bytes.resize(m_used);
        return std::move(m_bytes);
    }

private:
    std::vector<unsigned char> m_bytes;
    std::size_t m_used = 0;
};

// A scan's bits, byte-stuffed into the output. It lives on the stack and its address goes
// nowhere, so that its state stays in registers while the bytes are stored.
class BitWriter
{
public:
    explicit BitWriter(Output &output)
        : m_output(output)
        , m_next(output.next())
        , m_end(output.end())
    {}

    void ensure(std::size_t count)
    {
        if (std::size_t(m_end - m_next) < count) {
            m_output.advanceTo(m_next);
            m_output.ensure(count);
            m_next = m_output.next();
            m_end = m_output.end();
        }
    }

    // Appends the low `length` (1 to 32) bits of `bits`, which holds nothing above them.
    void put(std::uint64_t bits, int length)
    {
        m_free -= length;
        if (m_free >= 0) {
            m_pending = (m_pending << length) | bits;
            return;
        }
        const int spill = -m_free;
        putWord((m_pending << (length - spill)) | (bits >> spill));
        m_pending = bits;
        m_free += 64;
    }

    // Pads the last byte with ones and hands the bytes to the output.
    void finish()
    {
        ensure(32);
        const int padding = m_free % 8;
        if (padding)
            put((1u << padding) - 1, padding);
        for (int shift = 56 - m_free; shift >= 0; shift -= 8)
            putByte(unsigned(m_pending >> shift) & 0xFF);
        m_output.advanceTo(m_next);
    }

private:
    void putByte(unsigned value)
    {
        *m_next++ = static_cast<unsigned char>(value);
        if (value == 0xFF)
            *m_next++ = 0;
    }
    void putWord(std::uint64_t word)
    {
        const std::uint64_t inverted = ~word;
        if (((inverted - 0x0101010101010101u) & ~inverted & 0x8080808080808080u) == 0) {
            // No 0xFF byte to stuff.
            if constexpr (std::endian::native == std::endian::little)
                word = __builtin_bswap64(word);
            std::memcpy(m_next, &word, 8);
            m_next += 8;
            return;
        }
        for (int shift = 56; shift >= 0; shift -= 8)
            putByte(unsigned(word >> shift) & 0xFF);
    }

    Output &m_output;
    unsigned char *m_next;
    unsigned char *m_end;
    // Bits not yet stored, and the room left for more of them.
    std::uint64_t m_pending = 0;
    int m_free = 64;
};

// A spectral band of one component, coded in its own scan.
struct AcScan
{
    int component;
    int first;
    int last;
    std::uint64_t band;
    JPEGHuffmanTable table;
    // Empty bands not yet written, in this scan's block order.
    unsigned emptyRun = 0;
};

// Walks one block's band as libjpeg codes it: an empty band lengthens the run of empty bands,
// which goes out before the next band with a coefficient or when it reaches its longest.
template <class Sink> void codeBand(Sink &sink, const std::int16_t *block, std::uint64_t nonzero, AcScan &scan)
{
    if (nonzero == 0) {
        if (++scan.emptyRun == longestEmptyRun) {
            sink.emptyBands(scan.emptyRun);
            scan.emptyRun = 0;
        }
        return;
    }
    if (scan.emptyRun) {
        sink.emptyBands(scan.emptyRun);
        scan.emptyRun = 0;
    }
    int previous = scan.first - 1;
    do {
        const int position = std::countr_zero(nonzero);
        nonzero &= nonzero - 1;
        sink.coefficient(position - previous - 1, block[position]);
        previous = position;
    } while (nonzero);
    if (previous < scan.last && ++scan.emptyRun == longestEmptyRun) {
        sink.emptyBands(scan.emptyRun);
        scan.emptyRun = 0;
    }
}

int emptyRunSymbol(unsigned run)
{
    return (std::bit_width(run) - 1) << 4;
}

class SymbolCounter
{
public:
    explicit SymbolCounter(JPEGHuffmanTable &table)
        : m_counts(table.counts)
    {}
    void emptyBands(unsigned run) { ++m_counts[emptyRunSymbol(run)]; }
    void coefficient(int zeros, int value)
    {
        if (zeros > 15)
            m_counts[0xF0] += zeros >> 4;
        ++m_counts[((zeros & 15) << 4) | acBits(value)];
    }

private:
    std::array<std::int64_t, 257> &m_counts;
};

// Code and length of every symbol in one word, copied to the writer so that stores of bytes
// cannot be taken to change them.
std::array<std::uint32_t, 256> packedCodes(const JPEGHuffmanTable &table)
{
    std::array<std::uint32_t, 256> packed{};
    for (int symbol = 0; symbol < 256; ++symbol)
        packed[symbol] = std::uint32_t(table.codes[symbol]) << 8 | table.lengths[symbol];
    return packed;
}

class SymbolWriter
{
public:
    SymbolWriter(BitWriter &bits, const JPEGHuffmanTable &table)
        : m_bits(bits)
        , m_codes(packedCodes(table))
    {}
    void emptyBands(unsigned run)
    {
        const int symbol = emptyRunSymbol(run);
        const int extra = symbol >> 4;
        put(symbol, run & ((1u << extra) - 1), extra);
    }
    void coefficient(int zeros, int value)
    {
        for (; zeros > 15; zeros -= 16)
            put(0xF0, 0, 0);
        const int extra = acBits(value);
        put((zeros << 4) | extra, valueBits(value, extra), extra);
    }

private:
    void put(int symbol, std::uint32_t extraBits, int extra)
    {
        const std::uint32_t code = m_codes[symbol];
        m_bits.put(((code >> 8) << extra) | extraBits, int(code & 0xFF) + extra);
    }

    BitWriter &m_bits;
    const std::array<std::uint32_t, 256> m_codes;
};

// What the survey keeps of a component's blocks, over its whole grid.
struct ComponentSurvey
{
    std::vector<std::uint64_t> nonzero;
    std::vector<std::int16_t> dc;
};

// Notes every block's nonzero positions and DC, and counts the symbols of the component's AC
// scans in their block order; false when a coefficient lies beyond what the file can code.
bool survey(const JPEGComponent &component, int componentIndex, ComponentSurvey &result, std::vector<AcScan> &scans)
{
    const int gridWidth = component.gridWidth();
    const std::size_t blocks = std::size_t(gridWidth) * component.gridHeight();
    result.nonzero.resize(blocks);
    result.dc.resize(blocks);
    std::vector<AcScan *> own;
    for (AcScan &scan : scans) {
        if (scan.component == componentIndex)
            own.push_back(&scan);
    }
    const std::int16_t *block = component.coefficients.data();
    std::size_t index = 0;
    for (int row = 0; row < component.gridHeight(); ++row) {
        for (int column = 0; column < gridWidth; ++column, ++index, block += 64) {
            std::uint64_t nonzero;
            if (!surveyBlock(block, nonzero))
                return false;
            result.nonzero[index] = nonzero;
            result.dc[index] = block[0];
            if (row >= component.heightInBlocks || column >= component.widthInBlocks)
                continue;
            for (AcScan *scan : own) {
                SymbolCounter counter(scan->table);
                codeBand(counter, block, nonzero & scan->band, *scan);
            }
        }
    }
    return true;
}

// Calls visit(table, step) for each block of the DC scan in its order: a grey picture's blocks
// row by row; a colour picture's sampling units, each with its luminance blocks row by row (four
// at 2 x 2 sampling, one at 1 x 1), then Cb's block and Cr's.
template <class Visit>
void forEachDcStep(const std::vector<JPEGComponent> &components, const std::vector<ComponentSurvey> &surveys,
                   Visit &&visit)
{
    const std::vector<std::int16_t> &luminance = surveys[0].dc;
    int previousLuminance = 0;
    auto visitLuminance = [&](int dc) {
        visit(0, dc - previousLuminance);
        previousLuminance = dc;
    };
    if (components.size() == 1) {
        for (const int dc : luminance)
            visitLuminance(dc);
        return;
    }
    const std::int16_t *cb = surveys[1].dc.data();
    const std::int16_t *cr = surveys[2].dc.data();
    int previousCb = 0;
    int previousCr = 0;
    const std::size_t gridWidth = std::size_t(components[0].gridWidth());
    const bool fourBlocks = components[0].horizontalSampling == 2;
    const std::size_t unitRow = fourBlocks ? 2 * gridWidth : gridWidth;
    for (std::size_t row = 0; row < luminance.size(); row += unitRow) {
        const std::int16_t *top = luminance.data() + row;
        const std::int16_t *bottom = top + gridWidth;
        for (std::size_t column = 0; column < gridWidth; column += fourBlocks ? 2 : 1) {
            if (fourBlocks) {
                for (const int dc : {top[column], top[column + 1], bottom[column], bottom[column + 1]})
                    visitLuminance(dc);
            } else {
                visitLuminance(top[column]);
            }
            visit(1, *cb - previousCb);
            previousCb = *cb++;
            visit(1, *cr - previousCr);
            previousCr = *cr++;
        }
    }
}

void writeHuffmanTable(Output &output, const JPEGHuffmanTable &table, int index)
{
    output.ensure(2 + 2 + 1 + 16 + 256);
    output.marker(0xC4, 2 + 1 + 16 + table.symbolCount);
    output.byte(index);
    for (int size = 1; size <= 16; ++size)
        output.byte(table.lengthCounts[size]);
    for (int i = 0; i < table.symbolCount; ++i)
        output.byte(table.symbols[i]);
}

void writeHeader(Output &output, int width, int height, const std::vector<JPEGComponent> &components)
{
    output.ensure(512);
    output.byte(0xFF);
    output.byte(0xD8);
    // JFIF 1.01, no density unit, 1:1 aspect ratio, no thumbnail.
    static constexpr unsigned char jfif[] = {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    for (const unsigned char value : jfif)
        output.byte(value);
    const std::size_t tables = std::min<std::size_t>(components.size(), 2);
    for (std::size_t index = 0; index < tables; ++index) {
        const auto &quantization = components[index].quantization;
        const bool wide = std::any_of(quantization.begin(), quantization.end(), [](auto q) { return q > 255; });
        output.marker(0xDB, wide ? 2 + 1 + 128 : 2 + 1 + 64);
        output.byte(index | (wide ? 0x10 : 0));
        for (const std::uint16_t q : quantization) {
            if (wide)
                output.byte(q >> 8);
            output.byte(q & 0xFF);
        }
    }
    output.marker(0xC2, 2 + 6 + 3 * unsigned(components.size()));
    output.byte(8);
    output.word(height);
    output.word(width);
    output.byte(components.size());
    for (std::size_t c = 0; c < components.size(); ++c) {
        output.byte(c + 1);
        output.byte(components[c].horizontalSampling << 4 | components[c].verticalSampling);
        output.byte(std::min<std::size_t>(c, 1));
    }
}

// A scan's components and, for each, its table: DC tables in the high half of the byte, AC
// tables in the low half.
void writeScanHeader(Output &output, const std::vector<int> &componentsInScan, int tableShift, int first, int last)
{
    output.ensure(16);
    output.marker(0xDA, 2 + 1 + 2 * unsigned(componentsInScan.size()) + 3);
    output.byte(componentsInScan.size());
    for (const int c : componentsInScan) {
        output.byte(c + 1);
        output.byte(std::min(c, 1) << tableShift);
    }
    output.byte(first);
    output.byte(last);
    output.byte(0);
}

void checkComponents(int width, int height, const std::vector<JPEGComponent> &components)
{
    const bool colour = components.size() == 3;
    if (!colour && components.size() != 1)
        throw std::invalid_argument("a JPEG picture needs one component or three");
    // A colour picture's luminance is sampled 2 x 2 or 1 x 1, the other components 1 x 1.
    const int largest = colour && components[0].horizontalSampling == 2 ? 2 : 1;
    for (std::size_t c = 0; c < components.size(); ++c) {
        const JPEGComponent &component = components[c];
        const int sampling = c == 0 ? largest : 1;
        const bool fits =
            component.horizontalSampling == sampling && component.verticalSampling == sampling &&
            component.widthInBlocks == (width + 8 * largest / sampling - 1) / (8 * largest / sampling) &&
            component.heightInBlocks == (height + 8 * largest / sampling - 1) / (8 * largest / sampling) &&
            component.coefficients.size() ==
                std::size_t(component.gridWidth()) * std::size_t(component.gridHeight()) * 64;
        if (!fits)
            throw std::invalid_argument("a JPEG component does not match the picture's size or sampling");
    }
}

} // namespace

std::optional<std::vector<unsigned char>> write(int width, int height, const std::vector<JPEGComponent> &components)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return std::nullopt;
    checkComponents(width, height, components);

    std::vector<AcScan> acScans = {{0, 1, 20, bandMask(1, 20), {}}, {0, 21, 63, bandMask(21, 63), {}}};
    if (components.size() == 3) {
        acScans.push_back({1, 1, 63, bandMask(1, 63), {}});
        acScans.push_back({2, 1, 63, bandMask(1, 63), {}});
    }
    std::vector<ComponentSurvey> surveys(components.size());
    for (std::size_t c = 0; c < components.size(); ++c) {
        if (!survey(components[c], int(c), surveys[c], acScans))
            return std::nullopt;
    }
    std::array<JPEGHuffmanTable, 2> dcTables;
    bool stepsFit = true;
    forEachDcStep(components, surveys, [&](int table, int step) {
        stepsFit &= step >= -largestDcStep && step <= largestDcStep;
        ++dcTables[table].counts[magnitudeBits(step)];
    });
    if (!stepsFit)
        return std::nullopt;
    const std::size_t dcTableCount = std::min<std::size_t>(components.size(), 2);
    std::size_t codedBits = 0;
    for (std::size_t t = 0; t < dcTableCount; ++t) {
        if (!dcTables[t].make())
            return std::nullopt;
        codedBits += dcTables[t].codedBits(true);
    }
    for (AcScan &scan : acScans) {
        if (scan.emptyRun) {
            SymbolCounter counter(scan.table);
            counter.emptyBands(scan.emptyRun);
            scan.emptyRun = 0;
        }
        if (!scan.table.make())
            return std::nullopt;
        codedBits += scan.table.codedBits(false);
    }

    // Room for the coded bits, a little byte stuffing and the headers; more is found if needed.
    Output output(codedBits / 8 + codedBits / 1024 + 4096);
    writeHeader(output, width, height, components);

    std::vector<int> dcComponents;
    for (std::size_t t = 0; t < dcTableCount; ++t)
        writeHuffmanTable(output, dcTables[t], int(t));
    for (std::size_t c = 0; c < components.size(); ++c)
        dcComponents.push_back(int(c));
    writeScanHeader(output, dcComponents, 4, 0, 0);
    {
        BitWriter bits(output);
        const std::array<std::array<std::uint32_t, 256>, 2> codes = {packedCodes(dcTables[0]),
                                                                     packedCodes(dcTables[1])};
        forEachDcStep(components, surveys, [&](int table, int step) {
            const int extra = magnitudeBits(step);
            const std::uint32_t code = codes[table][extra];
            bits.ensure(16);
            bits.put(((code >> 8) << extra) | valueBits(step, extra), int(code & 0xFF) + extra);
        });
        bits.finish();
    }

    for (AcScan &scan : acScans) {
        writeHuffmanTable(output, scan.table, 0x10 | std::min(scan.component, 1));
        writeScanHeader(output, {scan.component}, 0, scan.first, scan.last);
        const JPEGComponent &component = components[scan.component];
        const std::size_t gridWidth = std::size_t(component.gridWidth());
        BitWriter bits(output);
        SymbolWriter writer(bits, scan.table);
        for (int row = 0; row < component.heightInBlocks; ++row) {
            const std::uint64_t *nonzero = surveys[scan.component].nonzero.data() + row * gridWidth;
            const std::int16_t *blocks = component.block(row, 0);
            for (int column = 0; column < component.widthInBlocks; ++column) {
                bits.ensure(mostBytesPerBlock);
                codeBand(writer, blocks + column * 64, nonzero[column] & scan.band, scan);
            }
        }
        if (scan.emptyRun)
            writer.emptyBands(scan.emptyRun);
        bits.finish();
    }
    output.ensure(2);
    output.byte(0xFF);
    output.byte(0xD9);
    return output.take();
}

} // namespace pagrex::ProgressiveJPEGWriter
