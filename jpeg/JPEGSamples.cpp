/*
 * Converts rows of packed RGB into JPEG samples with 16-bit fixed-point weights, and averages
 * chroma 2 x 2. Each public function runs an AVX2 routine over whole groups of 16 pixels when the
 * processor has AVX2. A scalar loop then does the rest, 5 pixels of a width of 37. The vector
 * routines add the same weighted terms as the scalar formulas, splitting weights that do not fit a
 * signed 16-bit multiplier.
 */
#include "JPEGSamples.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pagrex::JPEGSamples {

namespace {

// 16 fraction bits; Cb and Cr round a hair under a half so that they never reach 256.
constexpr std::int32_t fix(double value)
{
    // Rounds to nearest: 19595, 38470 and 7471 for luminance, which sum to 65536, so white gives
    // (65536 x 255 + 32768) >> 16 = 255.
    return std::int32_t(value * 65536 + 0.5);
}
constexpr std::int32_t half = 1 << 15;
// Pure blue gives Cb = (32768 x 255 + 8388608 + 32767) >> 16 = 16777215 >> 16 = 255; a full half
// would make 16777216, which is 256.
constexpr std::int32_t chromaOffset = (128 << 16) + half - 1;
constexpr std::int32_t yR = fix(0.299), yG = fix(0.587), yB = fix(0.114);
// Cb's three weights (-11059, -21709, 32768) sum to zero, as do Cr's, so a grey pixel gives 128.
constexpr std::int32_t cbR = -fix(0.16874), cbG = -fix(0.33126), crG = -fix(0.41869), crB = -fix(0.08131);
constexpr std::int32_t oneHalf = fix(0.5); // Cb's blue, Cr's red

unsigned char luminanceOf(const unsigned char *p)
{
    return static_cast<unsigned char>((yR * p[0] + yG * p[1] + yB * p[2] + half) >> 16);
}

#if defined(__x86_64__)

// Every x86-64 processor of the last decade has AVX2; older ones take the plain loops.
const bool withAVX2 = __builtin_cpu_supports("avx2");

#pragma GCC push_options
#pragma GCC target("avx2")

struct Channels
{
    __m256i r, g, b; // 16 pixels' channels as 16-bit lanes
};

// Reads 48 bytes in three loads. Each shuffle takes one channel's bytes from one load and zeroes
// the rest (index -1), so OR-ing gives that channel for pixels 0 to 15. Red of pixel 6 is byte 18,
// the third of the second load.
Channels load16(const unsigned char *rgb)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgb));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgb + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgb + 32));
    auto gather = [&](__m128i fromA, __m128i fromB, __m128i fromC) {
        const __m128i bytes = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, fromA), _mm_shuffle_epi8(b, fromB)),
                                           _mm_shuffle_epi8(c, fromC));
        return _mm256_cvtepu8_epi16(bytes);
    };
    const char _ = -1;
    return {gather(_mm_setr_epi8(0, 3, 6, 9, 12, 15, _, _, _, _, _, _, _, _, _, _),
                   _mm_setr_epi8(_, _, _, _, _, _, 2, 5, 8, 11, 14, _, _, _, _, _),
                   _mm_setr_epi8(_, _, _, _, _, _, _, _, _, _, _, 1, 4, 7, 10, 13)),
            gather(_mm_setr_epi8(1, 4, 7, 10, 13, _, _, _, _, _, _, _, _, _, _, _),
                   _mm_setr_epi8(_, _, _, _, _, 0, 3, 6, 9, 12, 15, _, _, _, _, _),
                   _mm_setr_epi8(_, _, _, _, _, _, _, _, _, _, _, 2, 5, 8, 11, 14)),
            gather(_mm_setr_epi8(2, 5, 8, 11, 14, _, _, _, _, _, _, _, _, _, _, _),
                   _mm_setr_epi8(_, _, _, _, _, 1, 4, 7, 10, 13, _, _, _, _, _, _),
                   _mm_setr_epi8(_, _, _, _, _, _, _, _, _, _, 0, 3, 6, 9, 12, 15))};
}

// a * x + b * y + constant, >> 16, for 16-bit lanes x and y and constants that fit 16 bits;
// `extra` (32-bit, in the same lane order as unpacking gives) is added before the shift.
__m256i weighted(__m256i x, __m256i y, int a, int b, __m256i extraLow, __m256i extraHigh, std::int32_t constant)
{
    // madd_epi16 on interleaved x, y pairs gives a * x + b * y per 32-bit lane. Unpacking works
    // within each 128-bit half, so low holds pixels 0-3 and 8-11 and high holds 4-7 and 12-15;
    // packs_epi32 restores pixel order.
    const __m256i weights = _mm256_set1_epi32(int((std::uint32_t(std::uint16_t(b)) << 16) | std::uint16_t(a)));
    const __m256i add = _mm256_set1_epi32(constant);
    const __m256i low = _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(x, y), weights), extraLow);
    const __m256i high = _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(x, y), weights), extraHigh);
    return _mm256_packs_epi32(_mm256_srai_epi32(_mm256_add_epi32(low, add), 16),
                              _mm256_srai_epi32(_mm256_add_epi32(high, add), 16));
}

void store16(unsigned char *out, __m256i words)
{
    // Packing leaves the 16 bytes in the first and third 64-bit quarters; 0x08 moves the third
    // beside the first.
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_castsi256_si128(bytes));
}

// Luminance: 0.587 green does not fit a signed 16-bit weight, so it is taken as 0.337 beside
// red and 0.25 beside blue.
__m256i luminance16(const Channels &p)
{
    // Green's 16384 here plus the 22086 beside red make 38470.
    const __m256i blueGreenLow =
        _mm256_madd_epi16(_mm256_unpacklo_epi16(p.b, p.g), _mm256_set1_epi32((fix(0.25) << 16) | yB));
    const __m256i blueGreenHigh =
        _mm256_madd_epi16(_mm256_unpackhi_epi16(p.b, p.g), _mm256_set1_epi32((fix(0.25) << 16) | yB));
    return weighted(p.r, p.g, yR, yG - fix(0.25), blueGreenLow, blueGreenHigh, half);
}

// Each of these converts whole groups of 16 and returns how many pixels it did.
int luminanceAVX2(const unsigned char *rgb, int width, unsigned char *y)
{
    int x = 0;
    for (; x + 16 <= width; x += 16)
        store16(y + x, luminance16(load16(rgb + 3 * x)));
    return x;
}

int yCbCrAVX2(const unsigned char *rgb, int width, unsigned char *y, unsigned char *cb, unsigned char *cr)
{
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const Channels p = load16(rgb + 3 * x);
        store16(y + x, luminance16(p));
        // The half weights are shifts, 2^15 being one past 16-bit range.
        store16(cb + x, weighted(p.r, p.g, cbR, cbG, _mm256_slli_epi32(_mm256_unpacklo_epi16(p.b, zero), 15),
                                 _mm256_slli_epi32(_mm256_unpackhi_epi16(p.b, zero), 15), chromaOffset));
        // Unpacking with zero gives 32-bit lanes in weighted()'s order, and << 15 multiplies by
        // the 2^15 weight.
        store16(cr + x, weighted(p.g, p.b, crG, crB, _mm256_slli_epi32(_mm256_unpacklo_epi16(p.r, zero), 15),
                                 _mm256_slli_epi32(_mm256_unpackhi_epi16(p.r, zero), 15), chromaOffset));
    }
    return x;
}

int downsampleAVX2(const unsigned char *top, const unsigned char *bottom, int width, unsigned char *out)
{
    const __m256i ones = _mm256_set1_epi8(1);
    // As 16-bit lanes the bias alternates 1 and 2. Each group starts at an even x, so this matches
    // the scalar x & 1.
    const __m256i bias = _mm256_set1_epi32(0x00020001);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(top + 2 * x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bottom + 2 * x));
        // maddubs with ones adds neighbouring byte pairs; the sum is at most 4 x 255 + 2 = 1022.
        const __m256i sums =
            _mm256_add_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(t, ones), _mm256_maddubs_epi16(b, ones)), bias);
        store16(out + x, _mm256_srli_epi16(sums, 2));
    }
    return x;
}

#pragma GCC pop_options
#endif

} // namespace

void luminance(const unsigned char *rgb, int width, unsigned char *y)
{
    int x = 0;
#if defined(__x86_64__)
    if (withAVX2)
        x = luminanceAVX2(rgb, width, y);
#endif
    for (; x < width; ++x)
        y[x] = luminanceOf(rgb + 3 * x);
}

void yCbCr(const unsigned char *rgb, int width, unsigned char *y, unsigned char *cb, unsigned char *cr)
{
    int x = 0;
#if defined(__x86_64__)
    if (withAVX2)
        x = yCbCrAVX2(rgb, width, y, cb, cr);
#endif
    for (; x < width; ++x) {
        const unsigned char *p = rgb + 3 * x;
        y[x] = luminanceOf(p);
        cb[x] = static_cast<unsigned char>((cbR * p[0] + cbG * p[1] + oneHalf * p[2] + chromaOffset) >> 16);
        cr[x] = static_cast<unsigned char>((oneHalf * p[0] + crG * p[1] + crB * p[2] + chromaOffset) >> 16);
    }
}

void downsample(const unsigned char *top, const unsigned char *bottom, int width, unsigned char *out)
{
    int x = 0;
#if defined(__x86_64__)
    if (withAVX2)
        x = downsampleAVX2(top, bottom, width, out);
#endif
    for (; x < width; ++x) {
        const int sum = top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1];
        // The samples 10, 11, 10, 11 sum to 42. At even x this gives (42 + 1) >> 2 = 10, and at
        // odd x (42 + 2) >> 2 = 11.
        out[x] = static_cast<unsigned char>((sum + 1 + (x & 1)) >> 2);
    }
}

} // namespace pagrex::JPEGSamples
