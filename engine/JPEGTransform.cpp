// The arithmetic follows libjpeg-turbo's (jccolor.c, jcsample.c, jfdctfst.c, jcdctmgr.c), which
// is based in part on the work of the Independent JPEG Group; each step must give the same
// numbers, down to the rounding.
#include "JPEGTransform.h"

#include "JPEGZigzag.h"

#include <algorithm>
#include <cstring>

namespace pagrex::JPEGTransform {

namespace {

// Base quantization steps in natural row-major order; Quantizer scales them by quality.
constexpr unsigned luminanceBase[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                        14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                        18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                        49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr unsigned chrominanceBase[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                          24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                          99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                          99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// The fast DCT leaves each coefficient scaled by these factors (times 8, in units of 2^-14),
// which the quantization divisors take back.
constexpr int dctScales[64] = {
    16384, 22725, 21407, 19266, 16384, 12873, 8867,  4520, 22725, 31521, 29692, 26722, 22725, 17855, 12299, 6270,
    21407, 29692, 27969, 25172, 21407, 16819, 11585, 5906, 19266, 26722, 25172, 22654, 19266, 15137, 10426, 5315,
    16384, 22725, 21407, 19266, 16384, 12873, 8867,  4520, 12873, 17855, 16819, 15137, 12873, 10114, 6967,  3552,
    8867,  12299, 11585, 10426, 8867,  6967,  4799,  2446, 4520,  6270,  5906,  5315,  4520,  3552,  2446,  1247};

// Division by multiplication: a reciprocal, a rounding correction and a shift per coefficient.
class Quantizer
{
public:
    // Quality is clamped to 1..100 and turned into a percentage scale: below 50 it is 5000 /
    // quality, otherwise 200 - 2 * quality. So 25 gives 200, 50 gives 100 and 75 gives 50.
    Quantizer(const unsigned *base, int quality)
    {
        quality = std::clamp(quality, 1, 100);
        const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
        for (int i = 0; i < 64; ++i) {
            // Scaled entries are rounded and kept within 1..255. For example, a base of 16 at
            // scale 50 gives (800 + 50) / 100 = 8.
            const unsigned value = std::clamp<unsigned>((base[i] * unsigned(scale) + 50) / 100, 1, 255);
            // The stored table is in zigzag order, while divisors stay in natural order, indexed
            // the way quantize is called.
            m_tableInZigzag[zigzagIndex[i]] = std::uint16_t(value);
            // The divisor folds in the DCT's scale factor, rounded by +1024 before >> 11. For
            // example, value 8 with scale 16384 gives (131072 + 1024) >> 11 = 64.
            setDivisor(i, (value * unsigned(dctScales[i]) + 1024) >> 11);
        }
        // A flat block of sample s has only a DC term, equal to 64 * (s - 128), since both DCT
        // passes sum eight values into d[0]. Its quantized value is computed once here for each of
        // the 256 samples.
        for (int sample = 0; sample < 256; ++sample)
            m_flatDC[sample] = quantize(std::int16_t(64 * (sample - 128)), 0);
    }

    const std::array<std::uint16_t, 64> &tableInZigzag() const { return m_tableInZigzag; }
    std::int16_t flatDC(unsigned char sample) const { return m_flatDC[sample]; }

    // The quotient is taken from the magnitude and the sign put back afterwards, so rounding is
    // the same on both sides of zero. -value is computed in int, so -32768 does not overflow.
    std::int16_t quantize(std::int16_t value, int i) const
    {
        const bool negative = value < 0;
        const std::uint32_t magnitude = std::uint32_t(negative ? -value : value);
        const auto quotient = std::int16_t((magnitude + m_correction[i]) * m_reciprocal[i] >> m_shift[i]);
        return negative ? std::int16_t(-quotient) : quotient;
    }

private:
    void setDivisor(int i, unsigned divisor)
    {
        // A divisor of 1 leaves the value unchanged: (magnitude + 0) * 1 >> 0.
        if (divisor == 1) {
            m_reciprocal[i] = 1;
            m_correction[i] = 0;
            m_shift[i] = 0;
            return;
        }
        // shift is 16 plus floor(log2(divisor)), which puts the reciprocal between 2^15 and 2^16.
        int shift = 16 + (31 - __builtin_clz(divisor));
        std::uint32_t reciprocal = (std::uint32_t(1) << shift) / divisor;
        const std::uint32_t remainder = (std::uint32_t(1) << shift) % divisor;
        std::uint32_t correction = divisor / 2;
        // For a power of two the exact reciprocal would be 2^16, which does not fit in 16 bits, so
        // it is halved together with the shift. For divisor 64 this gives reciprocal 32768, shift
        // 21 and correction 32, and 4608 becomes (4608 + 32) * 32768 >> 21 = 72.
        if (remainder == 0) {
            reciprocal >>= 1;
            --shift;
        } else if (remainder <= divisor / 2) {
            ++correction;
        } else {
            ++reciprocal;
        }
        m_reciprocal[i] = std::uint16_t(reciprocal);
        m_correction[i] = std::uint16_t(correction);
        m_shift[i] = shift;
    }

    std::array<std::uint16_t, 64> m_tableInZigzag{};
    std::uint16_t m_reciprocal[64]{};
    std::uint16_t m_correction[64]{};
    int m_shift[64]{};
    std::int16_t m_flatDC[256]{};
};

// One pass of the AA&N DCT over eight samples `step` apart, in 16-bit arithmetic with products
// truncated to 8 fraction bits, as libjpeg-turbo's SIMD and C code both compute it.
inline void dctPass(std::int16_t *d, int step)
{
    // Constants are in units of 1/256, because multiply shifts the product right by 8; every
    // intermediate is cut to 16 bits, as in the arithmetic being matched.
    auto multiply = [](int value, int constant) { return std::int16_t((value * constant) >> 8); };
    const std::int16_t tmp0 = std::int16_t(d[0] + d[7 * step]), tmp7 = std::int16_t(d[0] - d[7 * step]);
    const std::int16_t tmp1 = std::int16_t(d[step] + d[6 * step]), tmp6 = std::int16_t(d[step] - d[6 * step]);
    const std::int16_t tmp2 = std::int16_t(d[2 * step] + d[5 * step]), tmp5 = std::int16_t(d[2 * step] - d[5 * step]);
    const std::int16_t tmp3 = std::int16_t(d[3 * step] + d[4 * step]), tmp4 = std::int16_t(d[3 * step] - d[4 * step]);

    std::int16_t tmp10 = std::int16_t(tmp0 + tmp3), tmp13 = std::int16_t(tmp0 - tmp3);
    std::int16_t tmp11 = std::int16_t(tmp1 + tmp2), tmp12 = std::int16_t(tmp1 - tmp2);
    // The even part yields outputs 0, 4, 2 and 6, and the odd part below yields 1, 3, 5 and 7. All
    // are left scaled, as dctScales describes.
    d[0] = std::int16_t(tmp10 + tmp11);
    d[4 * step] = std::int16_t(tmp10 - tmp11);
    const std::int16_t z1 = multiply(tmp12 + tmp13, 181);
    d[2 * step] = std::int16_t(tmp13 + z1);
    d[6 * step] = std::int16_t(tmp13 - z1);

    tmp10 = std::int16_t(tmp4 + tmp5);
    tmp11 = std::int16_t(tmp5 + tmp6);
    tmp12 = std::int16_t(tmp6 + tmp7);
    const std::int16_t z5 = multiply(tmp10 - tmp12, 98);
    const std::int16_t z2 = std::int16_t(multiply(tmp10, 139) + z5);
    const std::int16_t z4 = std::int16_t(multiply(tmp12, 334) + z5);
    const std::int16_t z3 = multiply(tmp11, 181);
    const std::int16_t z11 = std::int16_t(tmp7 + z3), z13 = std::int16_t(tmp7 - z3);
    d[5 * step] = std::int16_t(z13 + z2);
    d[3 * step] = std::int16_t(z13 - z2);
    d[step] = std::int16_t(z11 + z4);
    d[7 * step] = std::int16_t(z11 - z4);
}

bool flat(const unsigned char *samples, std::ptrdiff_t stride)
{
    std::uint64_t row0;
    std::memcpy(&row0, samples, 8);
    // Multiplying the first byte by 0x0101010101010101 repeats it in all eight bytes, so this test
    // holds only if the first row is uniform. Byte order does not matter because every byte is
    // equal.
    if (row0 != samples[0] * 0x0101010101010101u)
        return false;
    for (int row = 1; row < 8; ++row) {
        // Each later row is compared with the first, reading exactly 8 bytes per row starting
        // stride bytes apart.
        if (std::memcmp(samples + row * stride, &row0, 8) != 0)
            return false;
    }
    return true;
}

// An 8 x 8 block of samples into 64 quantized coefficients in zigzag order.
void transformBlock(const unsigned char *samples, std::ptrdiff_t stride, const Quantizer &quantizer, std::int16_t *out)
{
    // The shortcut gives the same coefficients as the full path: a flat block has all AC terms
    // zero and the precomputed DC.
    if (flat(samples, stride)) {
        std::fill(out, out + 64, std::int16_t(0));
        out[0] = quantizer.flatDC(samples[0]);
        return;
    }
    std::int16_t data[64];
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column)
            data[row * 8 + column] = std::int16_t(samples[row * stride + column] - 128);
    }
    // Rows are transformed first, then columns, over the same buffer.
    for (int row = 0; row < 8; ++row)
        dctPass(data + row * 8, 1);
    for (int column = 0; column < 8; ++column)
        dctPass(data + column, 8);
    // Output position k is in zigzag order and takes the natural-order coefficient
    // naturalOrder[k], quantized with that coefficient's own divisor.
    for (int k = 0; k < 64; ++k)
        out[k] = quantizer.quantize(data[naturalOrder[k]], naturalOrder[k]);
}

// Fixed-point colour conversion: 16 fraction bits, Cb and Cr rounded a hair under a half so
// that they never reach 256.
constexpr std::int32_t fix(double value)
{
    // Rounds to the nearest 1/65536. The three luma factors come to 19595 + 38470 + 7471 = 65536,
    // so white maps to exactly 255 and luma never exceeds it.
    return std::int32_t(value * 65536 + 0.5);
}
constexpr std::int32_t half = 1 << 15;
// Subtracting 1 from the rounding half keeps pure blue's Cb at (32768 * 255 + chromaOffset) >> 16
// = 16777215 >> 16 = 255, rather than 256.
constexpr std::int32_t chromaOffset = (128 << 16) + half - 1;

inline unsigned char luma(const unsigned char *rgb)
{
    return static_cast<unsigned char>((fix(0.299) * rgb[0] + fix(0.587) * rgb[1] + fix(0.114) * rgb[2] + half) >> 16);
}

JPEGComponent component(int widthInBlocks, int heightInBlocks, int sampling, const Quantizer &quantizer)
{
    JPEGComponent result;
    result.widthInBlocks = widthInBlocks;
    result.heightInBlocks = heightInBlocks;
    result.horizontalSampling = result.verticalSampling = sampling;
    result.quantization = quantizer.tableInZigzag();
    // Storage covers gridWidth by gridHeight blocks of 64 and is zeroed by resize, so blocks
    // outside the picture start with no coefficients.
    result.coefficients.resize(std::size_t(result.gridWidth()) * result.gridHeight() * 64);
    return result;
}

// The block rows of one stripe of a component's samples (rows of `width` samples).
void transformRows(const unsigned char *samples, int width, int firstBlockRow, int blockRows,
                   const Quantizer &quantizer, JPEGComponent &target)
{
    // The count is clamped to the component's block rows. For a height of 20 (3 block rows), the
    // unit at block rows 2 and 3 transforms only row 2.
    const int lastRow = std::min(firstBlockRow + blockRows, target.heightInBlocks);
    for (int blockRow = firstBlockRow; blockRow < lastRow; ++blockRow) {
        // The stripe holds only these block rows, so rows are counted from firstBlockRow.
        const unsigned char *rowSamples = samples + std::ptrdiff_t(blockRow - firstBlockRow) * 8 * width;
        for (int column = 0; column < target.widthInBlocks; ++column)
            transformBlock(rowSamples + column * 8, width, quantizer, target.block(blockRow, column));
    }
}

// The blocks that only complete a sampling unit: no AC, and the DC of the block before them
// (to the left; below the picture, the last block of the unit above), which costs nothing to
// code.
void fillPadding(JPEGComponent &target)
{
    for (int row = 0; row < target.heightInBlocks; ++row) {
        for (int column = target.widthInBlocks; column < target.gridWidth(); ++column)
            target.block(row, column)[0] = target.block(row, target.widthInBlocks - 1)[0];
    }
    // Rows below the picture take the DC from the row above, at the last column of their sampling
    // unit. With a unit of 2, columns 0 and 1 copy column 1, and columns 2 and 3 copy column 3.
    const int unit = target.horizontalSampling;
    for (int row = target.heightInBlocks; row < target.gridHeight(); ++row) {
        for (int column = 0; column < target.gridWidth(); ++column)
            target.block(row, column)[0] = target.block(row - 1, column / unit * unit + unit - 1)[0];
    }
}

} // namespace

std::vector<JPEGComponent> transform(const unsigned char *pixels, int width, int height, int stride, int quality,
                                     bool grey)
{
    const Quantizer luminance(luminanceBase, quality);
    // Sample rows are padded to whole units of 16 by repeating the last column, and rows below
    // the picture repeat its last row.
    const int paddedWidth = (width + 15) / 16 * 16;
    // Rows past the bottom are read from the picture's last row.
    auto sourceRow = [&](int y) { return pixels + std::ptrdiff_t(std::min(y, height - 1)) * stride; };
    auto padRow = [&](unsigned char *row) { std::fill(row + width, row + paddedWidth, row[width - 1]); };

    if (grey) {
        // Greyscale uses a single luminance component with sampling factor 1, converted and
        // transformed one 8-row stripe at a time.
        std::vector<JPEGComponent> components{component((width + 7) / 8, (height + 7) / 8, 1, luminance)};
        std::vector<unsigned char> stripe(std::size_t(paddedWidth) * 8);
        for (int blockRow = 0; blockRow < components[0].heightInBlocks; ++blockRow) {
            for (int row = 0; row < 8; ++row) {
                unsigned char *out = &stripe[std::size_t(row) * paddedWidth];
                const unsigned char *in = sourceRow(blockRow * 8 + row);
                for (int x = 0; x < width; ++x)
                    out[x] = luma(in + 3 * x);
                padRow(out);
            }
            transformRows(stripe.data(), paddedWidth, blockRow, 1, luminance, components[0]);
        }
        return components;
    }

    const Quantizer chrominance(chrominanceBase, quality);
    // Chroma is half size, rounded up: a width of 101 gives 51.
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    std::vector<JPEGComponent> components{component((width + 7) / 8, (height + 7) / 8, 2, luminance),
                                          component((chromaWidth + 7) / 8, (chromaHeight + 7) / 8, 1, chrominance),
                                          component((chromaWidth + 7) / 8, (chromaHeight + 7) / 8, 1, chrominance)};
    const int halfWidth = paddedWidth / 2;
    // Full-resolution Y, Cb and Cr for one 16-row unit, which covers two luma block rows and one
    // chroma block row.
    std::vector<unsigned char> y(std::size_t(paddedWidth) * 16), cb(y.size()), cr(y.size());
    std::vector<unsigned char> cbHalf(std::size_t(halfWidth) * 8), crHalf(cbHalf.size());
    // The loop runs while the unit starts inside the picture, so its last unit may reach past the
    // bottom.
    for (int unitRow = 0; unitRow * 16 < height; ++unitRow) {
        for (int row = 0; row < 16; ++row) {
            const std::size_t offset = std::size_t(row) * paddedWidth;
            const unsigned char *in = sourceRow(unitRow * 16 + row);
            for (int x = 0; x < width; ++x) {
                const std::int32_t r = in[3 * x], g = in[3 * x + 1], b = in[3 * x + 2];
                y[offset + x] = luma(in + 3 * x);
                cb[offset + x] = static_cast<unsigned char>(
                    (-fix(0.16874) * r - fix(0.33126) * g + fix(0.5) * b + chromaOffset) >> 16);
                cr[offset + x] = static_cast<unsigned char>(
                    (fix(0.5) * r - fix(0.41869) * g - fix(0.08131) * b + chromaOffset) >> 16);
            }
            padRow(&y[offset]);
            padRow(&cb[offset]);
            padRow(&cr[offset]);
        }
        // Each chroma sample averages 2 x 2, rounding up and down in turn; rows below the
        // picture's last repeat it.
        for (int row = 0; row < 8; ++row) {
            // lastRow is the index, within this unit, of the last chroma row inside the picture. A
            // height of 20 gives chromaHeight 10, so unit 1 has lastRow 1, and rows 2 to 7 copy
            // row 1.
            const int lastRow = chromaHeight - 1 - unitRow * 8;
            for (auto [full, half] : {std::pair{&cb, &cbHalf}, std::pair{&cr, &crHalf}}) {
                unsigned char *out = &(*half)[std::size_t(row) * halfWidth];
                if (row > lastRow) {
                    std::memcpy(out, &(*half)[std::size_t(lastRow) * halfWidth], std::size_t(halfWidth));
                    continue;
                }
                const unsigned char *top = &(*full)[std::size_t(2 * row) * paddedWidth];
                const unsigned char *bottom = top + paddedWidth;
                for (int x = 0; x < halfWidth; ++x) {
                    // Even columns add 1 and odd columns add 2 before the shift, so a sum of 6 (an
                    // average of 1.5) gives 1 at even x and 2 at odd x.
                    out[x] = static_cast<unsigned char>(
                        (top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1] + 1 + (x & 1)) >> 2);
                }
            }
        }
        // Both luma block rows of the unit are transformed, then one block row of each chroma
        // component.
        transformRows(y.data(), paddedWidth, unitRow * 2, 2, luminance, components[0]);
        transformRows(cbHalf.data(), halfWidth, unitRow, 1, chrominance, components[1]);
        transformRows(crHalf.data(), halfWidth, unitRow, 1, chrominance, components[2]);
    }
    // Only luma has sampling factor 2 here, so only its grid has blocks that merely complete a
    // sampling unit.
    fillPadding(components[0]);
    return components;
}

} // namespace pagrex::JPEGTransform
