/*
 * Turns 8x8 blocks of 8-bit samples into quantized DCT coefficients in zigzag order, for one
 * quantization table. The constructor folds the fast transform's scale factors into each
 * coefficient's divisor. It turns each division into a multiply, correction and shift, with a
 * vector form when every divisor allows one, and works out the quantized DC of every flat block.
 * transform level-shifts the samples by 128, runs two separable 1-D passes (rows, then columns) in
 * SSE2 or plain code, quantizes, then reorders through naturalOrder.
 */
#include "JPEGBlock.h"

#include "JPEGZigzag.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pagrex {

namespace {

// The fast DCT leaves each coefficient scaled by these factors (times 8, in units of 2^-14),
// which the divisors take back.
constexpr int dctScales[64] = {
    16384, 22725, 21407, 19266, 16384, 12873, 8867,  4520, 22725, 31521, 29692, 26722, 22725, 17855, 12299, 6270,
    21407, 29692, 27969, 25172, 21407, 16819, 11585, 5906, 19266, 26722, 25172, 22654, 19266, 15137, 10426, 5315,
    16384, 22725, 21407, 19266, 16384, 12873, 8867,  4520, 12873, 17855, 16819, 15137, 12873, 10114, 6967,  3552,
    8867,  12299, 11585, 10426, 8867,  6967,  4799,  2446, 4520,  6270,  5906,  5315,  4520,  3552,  2446,  1247};

// The DCT's rotations, in units of 2^-8.
constexpr int c4 = 181, c6 = 98, c2MinusC6 = 139, c2PlusC6 = 334;

bool flat(const unsigned char *samples, std::ptrdiff_t stride)
{
    std::uint64_t row0;
    std::memcpy(&row0, samples, 8);
    // A flat row is its first sample repeated in all eight bytes: 200 times 0x0101010101010101 is
    // 0xC8C8C8C8C8C8C8C8, compared with the row read as one 64-bit word.
    if (row0 != samples[0] * 0x0101010101010101u)
        return false;
    // The other seven rows must equal the first byte for byte.
    for (int row = 1; row < 8; ++row) {
        if (std::memcmp(samples + row * stride, &row0, 8) != 0)
            return false;
    }
    return true;
}

#if defined(__SSE2__)

// Products keep 8 fraction bits, truncated: (x * c) >> 8 as a high-half multiply.
inline __m128i multiply(__m128i x, int constant)
{
    // (4x times 64c) >> 16 equals (x times c) >> 8; the constant shifted by 6 still fits a signed
    // lane, the largest, 334, giving 21376.
    return _mm_mulhi_epi16(_mm_slli_epi16(x, 2), _mm_set1_epi16(std::int16_t(constant << 6)));
}

// One DCT pass over eight vectors: v[i] holds the i-th input of eight independent 1-D transforms.
inline void dctPass(__m128i *v)
{
    // Sums and differences of mirrored inputs split the transform into an even half (tmp0 to tmp3)
    // for outputs 0, 2, 4, 6 and an odd half (tmp4 to tmp7) for 1, 3, 5, 7.
    const __m128i tmp0 = _mm_add_epi16(v[0], v[7]), tmp7 = _mm_sub_epi16(v[0], v[7]);
    const __m128i tmp1 = _mm_add_epi16(v[1], v[6]), tmp6 = _mm_sub_epi16(v[1], v[6]);
    const __m128i tmp2 = _mm_add_epi16(v[2], v[5]), tmp5 = _mm_sub_epi16(v[2], v[5]);
    const __m128i tmp3 = _mm_add_epi16(v[3], v[4]), tmp4 = _mm_sub_epi16(v[3], v[4]);

    const __m128i tmp10 = _mm_add_epi16(tmp0, tmp3), tmp13 = _mm_sub_epi16(tmp0, tmp3);
    const __m128i tmp11 = _mm_add_epi16(tmp1, tmp2), tmp12 = _mm_sub_epi16(tmp1, tmp2);
    // Output 0 is the plain sum of all eight inputs, so after both passes a block's DC is the sum
    // of its 64 centred samples.
    v[0] = _mm_add_epi16(tmp10, tmp11);
    v[4] = _mm_sub_epi16(tmp10, tmp11);
    // One rotation by c4 (181/256, about cos 45°) gives outputs 2 and 6.
    const __m128i z1 = multiply(_mm_add_epi16(tmp12, tmp13), c4);
    v[2] = _mm_add_epi16(tmp13, z1);
    v[6] = _mm_sub_epi16(tmp13, z1);

    const __m128i odd10 = _mm_add_epi16(tmp4, tmp5), odd11 = _mm_add_epi16(tmp5, tmp6);
    const __m128i odd12 = _mm_add_epi16(tmp6, tmp7);
    // z5 is shared by z2 and z4, so the whole pass needs five multiplies.
    const __m128i z5 = multiply(_mm_sub_epi16(odd10, odd12), c6);
    const __m128i z2 = _mm_add_epi16(multiply(odd10, c2MinusC6), z5);
    const __m128i z4 = _mm_add_epi16(multiply(odd12, c2PlusC6), z5);
    const __m128i z3 = multiply(odd11, c4);
    const __m128i z11 = _mm_add_epi16(tmp7, z3), z13 = _mm_sub_epi16(tmp7, z3);
    v[5] = _mm_add_epi16(z13, z2);
    v[3] = _mm_sub_epi16(z13, z2);
    v[1] = _mm_add_epi16(z11, z4);
    v[7] = _mm_sub_epi16(z11, z4);
}

inline void transpose(__m128i *v)
{
    // Three rounds of interleaving, by 16, 32 and 64 bits, move lane j of v[i] to lane i of v[j].
    const __m128i a0 = _mm_unpacklo_epi16(v[0], v[1]), a1 = _mm_unpackhi_epi16(v[0], v[1]);
    const __m128i a2 = _mm_unpacklo_epi16(v[2], v[3]), a3 = _mm_unpackhi_epi16(v[2], v[3]);
    const __m128i a4 = _mm_unpacklo_epi16(v[4], v[5]), a5 = _mm_unpackhi_epi16(v[4], v[5]);
    const __m128i a6 = _mm_unpacklo_epi16(v[6], v[7]), a7 = _mm_unpackhi_epi16(v[6], v[7]);
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
    v[0] = _mm_unpacklo_epi64(b0, b4);
    v[1] = _mm_unpackhi_epi64(b0, b4);
    v[2] = _mm_unpacklo_epi64(b1, b5);
    v[3] = _mm_unpackhi_epi64(b1, b5);
    v[4] = _mm_unpacklo_epi64(b2, b6);
    v[5] = _mm_unpackhi_epi64(b2, b6);
    v[6] = _mm_unpacklo_epi64(b3, b7);
    v[7] = _mm_unpackhi_epi64(b3, b7);
}

#else

// The same pass on one row or column of 16-bit values, `step` apart.
inline void dctPass(std::int16_t *d, int step)
{
    // Products are formed in int, then shifted down 8 and narrowed, as in the vector multiply.
    auto multiply = [](int value, int constant) { return std::int16_t((value * constant) >> 8); };
    // at(i) is the i-th input: step 1 walks a row, step 8 a column, and results go back in place.
    auto at = [&](int i) -> std::int16_t & { return d[i * step]; };
    const std::int16_t tmp0 = std::int16_t(at(0) + at(7)), tmp7 = std::int16_t(at(0) - at(7));
    const std::int16_t tmp1 = std::int16_t(at(1) + at(6)), tmp6 = std::int16_t(at(1) - at(6));
    const std::int16_t tmp2 = std::int16_t(at(2) + at(5)), tmp5 = std::int16_t(at(2) - at(5));
    const std::int16_t tmp3 = std::int16_t(at(3) + at(4)), tmp4 = std::int16_t(at(3) - at(4));

    const std::int16_t tmp10 = std::int16_t(tmp0 + tmp3), tmp13 = std::int16_t(tmp0 - tmp3);
    const std::int16_t tmp11 = std::int16_t(tmp1 + tmp2), tmp12 = std::int16_t(tmp1 - tmp2);
    at(0) = std::int16_t(tmp10 + tmp11);
    at(4) = std::int16_t(tmp10 - tmp11);
    const std::int16_t z1 = multiply(tmp12 + tmp13, c4);
    at(2) = std::int16_t(tmp13 + z1);
    at(6) = std::int16_t(tmp13 - z1);

    const std::int16_t odd10 = std::int16_t(tmp4 + tmp5), odd11 = std::int16_t(tmp5 + tmp6);
    const std::int16_t odd12 = std::int16_t(tmp6 + tmp7);
    const std::int16_t z5 = multiply(odd10 - odd12, c6);
    const std::int16_t z2 = std::int16_t(multiply(odd10, c2MinusC6) + z5);
    const std::int16_t z4 = std::int16_t(multiply(odd12, c2PlusC6) + z5);
    const std::int16_t z3 = multiply(odd11, c4);
    const std::int16_t z11 = std::int16_t(tmp7 + z3), z13 = std::int16_t(tmp7 - z3);
    at(5) = std::int16_t(z13 + z2);
    at(3) = std::int16_t(z13 - z2);
    at(1) = std::int16_t(z11 + z4);
    at(7) = std::int16_t(z11 - z4);
}

#endif

} // namespace

JPEGBlock::JPEGBlock(const std::array<std::uint16_t, 64> &quantization)
{
    for (int i = 0; i < 64; ++i) {
        // The divisor is the table entry times its scale factor, over 2048 and rounded: an entry
        // of 16 at the DC, scale 16384, gives 128.
        const unsigned divisor = (unsigned(quantization[i]) * unsigned(dctScales[i]) + 1024) >> 11;
        if (divisor == 1) {
            // Unquantized: the scalar formula becomes the identity.
            m_reciprocal[i] = 1;
            m_correction[i] = 0;
            m_shift[i] = 0;
            // The vector form has no scale for shift 0, so the whole table uses the scalar
            // formula.
            m_vectorQuantize = false;
            continue;
        }
        // The shift is 16 plus the divisor's bit length minus one, so 2^shift / divisor lies
        // between 2^15 and 2^16 and fits 16 bits, reaching 2^16 only for a power of two.
        int shift = 16 + (31 - __builtin_clz(divisor));
        std::uint32_t reciprocal = (std::uint32_t(1) << shift) / divisor;
        const std::uint32_t remainder = (std::uint32_t(1) << shift) % divisor;
        std::uint32_t correction = divisor / 2;
        // A power of two divides exactly, and halving both keeps 16 bits: divisor 128 gives shift
        // 23, then reciprocal 32768 at shift 22.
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
        // The vector path keeps the high half of the reciprocal product, then of the product with
        // 2^(32 - shift); two floors by powers of two equal one shift by `shift`, so both paths
        // agree.
        m_shift[i] = shift;
        // Divisor 2 needs a scale of 2^16, one more than 16 bits hold.
        if (shift > 16)
            m_scale[i] = std::uint16_t(1u << (32 - shift));
        else
            m_vectorQuantize = false;
    }
    // A flat block's passes give exactly 64 times its centred sample at index 0 and zero
    // elsewhere, so these DCs match the full transform: sample 255 is 8128, which divisor 128
    // makes 64.
    for (int sample = 0; sample < 256; ++sample)
        m_flatDC[sample] = quantize(std::int16_t(64 * (sample - 128)), 0);
}

std::int16_t JPEGBlock::quantize(std::int16_t value, int i) const
{
    const bool negative = value < 0;
    // Rounding works on the magnitude, so -8128 gives -64, mirroring 8128; the negation happens in
    // int, so -32768 does not wrap.
    const std::uint32_t magnitude = std::uint32_t(negative ? -value : value);
    const auto quotient = std::int16_t((magnitude + m_correction[i]) * m_reciprocal[i] >> m_shift[i]);
    return negative ? std::int16_t(-quotient) : quotient;
}

// A block of one flat sample, most of a page, has no AC: its DC is known without a transform.
void JPEGBlock::transformFlat(unsigned char sample, std::int16_t *zigzag) const
{
    static constexpr std::int16_t zeros[64] = {};
    // All 63 AC coefficients are zero, and index 0 is the DC in either order.
    std::memcpy(zigzag, zeros, sizeof zeros);
    zigzag[0] = m_flatDC[sample];
}

void JPEGBlock::transform(const unsigned char *samples, std::ptrdiff_t stride, std::int16_t *zigzag) const
{
    if (flat(samples, stride))
        return transformFlat(samples[0], zigzag);
    // Aligned to 16 bytes for the aligned vector stores below.
    alignas(16) std::int16_t natural[64];
#if defined(__SSE2__)
    __m128i v[8];
    const __m128i zero = _mm_setzero_si128(), centre = _mm_set1_epi16(128);
    for (int row = 0; row < 8; ++row) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(samples + row * stride));
        // Bytes widen to 16 bits and drop by 128, so samples lie in -128 to 127.
        v[row] = _mm_sub_epi16(_mm_unpacklo_epi8(bytes, zero), centre);
    }
    transpose(v); // columns: the first pass transforms each row
    dctPass(v);
    transpose(v); // rows of first-pass outputs: the second pass transforms each column
    dctPass(v);
    for (int row = 0; row < 8; ++row) {
        if (m_vectorQuantize) {
            // All ones in negative lanes: xor then subtract gives the magnitude, and the same pair
            // at the end restores the sign.
            const __m128i sign = _mm_srai_epi16(v[row], 15);
            __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(v[row], sign), sign);
            magnitude =
                _mm_add_epi16(magnitude, _mm_load_si128(reinterpret_cast<const __m128i *>(m_correction + row * 8)));
            // Unsigned high halves: (magnitude + correction) * reciprocal >> 16, then times the
            // scale >> 16, which together make >> shift.
            magnitude =
                _mm_mulhi_epu16(magnitude, _mm_load_si128(reinterpret_cast<const __m128i *>(m_reciprocal + row * 8)));
            magnitude =
                _mm_mulhi_epu16(magnitude, _mm_load_si128(reinterpret_cast<const __m128i *>(m_scale + row * 8)));
            v[row] = _mm_sub_epi16(_mm_xor_si128(magnitude, sign), sign);
        }
        _mm_store_si128(reinterpret_cast<__m128i *>(natural + row * 8), v[row]);
    }
    // Some divisor has no vector scale, so every coefficient goes through quantize.
    if (!m_vectorQuantize) {
        for (int i = 0; i < 64; ++i)
            natural[i] = quantize(natural[i], i);
    }
#else
    // Plain code centres the samples, passes over each row and then each column, and quantizes one
    // by one.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column)
            natural[row * 8 + column] = std::int16_t(samples[row * stride + column] - 128);
    }
    for (int row = 0; row < 8; ++row)
        dctPass(natural + row * 8, 1);
    for (int column = 0; column < 8; ++column)
        dctPass(natural + column, 8);
    for (int i = 0; i < 64; ++i)
        natural[i] = quantize(natural[i], i);
#endif
    // The k-th coefficient of the zigzag sequence comes from row-order index naturalOrder[k].
    for (int k = 0; k < 64; ++k)
        zigzag[k] = natural[naturalOrder[k]];
}

} // namespace pagrex
