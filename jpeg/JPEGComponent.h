#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace pagrex {

// Leaves new elements of a vector uninitialised, where every one is written right after:
// zeroing a page's coefficients first would cost as much as a third of its transform.
template <typename T> struct UninitialisedAllocator : std::allocator<T>
{
    template <typename U> struct rebind
    {
        using other = UninitialisedAllocator<U>;
    };
    template <typename U> void construct(U *place) noexcept { ::new (static_cast<void *>(place)) U; }
    template <typename U, typename... Arguments> void construct(U *place, Arguments &&...arguments)
    {
        ::new (static_cast<void *>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

// One colour component of a JPEG picture as quantized DCT coefficients: what the encoder's
// transform makes and its entropy coder writes.
struct JPEGComponent
{
    // Blocks of 8 x 8 samples that hold the picture: the component's size in samples,
    // rounded up to whole blocks.
    int widthInBlocks = 0;
    int heightInBlocks = 0;
    // Samples per sampling unit: 2 x 2 for a colour picture's luminance, 1 x 1 otherwise.
    int horizontalSampling = 1;
    int verticalSampling = 1;
    // Divisors by which the coefficients were quantized, in zigzag order.
    std::array<std::uint16_t, 64> quantization{};
    // 64 coefficients per block in zigzag order, blocks row by row over a grid of
    // gridWidth() x gridHeight(): the picture's blocks rounded up to whole sampling units, as
    // the interleaved DC scan visits them (the extra blocks hold a neighbour's DC and no AC).
    std::vector<std::int16_t, UninitialisedAllocator<std::int16_t>> coefficients;

    int gridWidth() const { return (widthInBlocks + horizontalSampling - 1) / horizontalSampling * horizontalSampling; }
    int gridHeight() const { return (heightInBlocks + verticalSampling - 1) / verticalSampling * verticalSampling; }
    const std::int16_t *block(int row, int column) const
    {
        return coefficients.data() + (std::size_t(row) * gridWidth() + column) * 64;
    }
    std::int16_t *block(int row, int column)
    {
        return coefficients.data() + (std::size_t(row) * gridWidth() + column) * 64;
    }
};

} // namespace pagrex
