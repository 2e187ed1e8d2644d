#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One 8 x 8 block of samples into quantized DCT coefficients: the AA&N fast integer DCT and
// quantization by multiplication, as libjpeg-turbo computes them (jfdctfst.c, jcdctmgr.c,
// based in part on the work of the Independent JPEG Group), to the last rounding.
namespace pagrex {

class JPEGBlock
{
public:
    // Quantization values (1 to 255, row-major) as the DCT's divisors.
    explicit JPEGBlock(const std::array<std::uint16_t, 64> &quantization);

    // Samples 8 rows of `stride` bytes; writes 64 coefficients in zigzag order.
    void transform(const unsigned char *samples, std::ptrdiff_t stride, std::int16_t *zigzag) const;

private:
    void transformFlat(unsigned char sample, std::int16_t *zigzag) const;
    std::int16_t quantize(std::int16_t value, int i) const;

    // Per coefficient: reciprocal, rounding correction, and the scale that completes the shift
    // (2^(32 - shift)) for the vector multiply; the shift itself for the scalar one.
    alignas(16) std::uint16_t m_reciprocal[64];
    alignas(16) std::uint16_t m_correction[64];
    alignas(16) std::uint16_t m_scale[64]{};
    int m_shift[64];
    bool m_vectorQuantize = true;
    std::int16_t m_flatDC[256];
};

} // namespace pagrex
