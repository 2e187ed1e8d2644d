#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pagrex {

// One table's symbol counts, then the optimal code made from them exactly as libjpeg makes it
// (jpeg_gen_optimal_table): ties go to the larger symbol, lengths over 16 are folded back, and the
// all-ones code stays unused.
struct JPEGHuffmanTable
{
    std::array<std::int64_t, 257> counts{};
    std::array<std::uint8_t, 17> lengthCounts{};
    std::array<std::uint8_t, 256> symbols{};
    int symbolCount = 0;
    std::array<std::uint16_t, 256> codes{};
    std::array<std::uint8_t, 256> lengths{};

    // False when a code would be longer than libjpeg allows before folding.
    bool make();
    // The bits the counted symbols take with this code, extra bits included.
    std::size_t codedBits(bool dc) const;
};

} // namespace pagrex
