// The code follows libjpeg-turbo's jpeg_gen_optimal_table (jchuff.c), which is based in part on
// the work of the Independent JPEG Group, so that the tables are the ones it makes.
#include "JPEGHuffmanTable.h"

namespace pagrex {

bool JPEGHuffmanTable::make()
{
    constexpr int longestInitialLength = 32;
    std::array<std::int64_t, 257> frequency = counts;
    std::array<int, 257> codeSize{};
    std::array<int, 257> others;
    others.fill(-1);
    // A pseudo-symbol that takes the longest code, so that no real symbol's code is all ones.
    frequency[256] = 1;
    for (;;) {
        int c1 = -1;
        std::int64_t smallest = 1000000000;
        for (int i = 0; i <= 256; ++i) {
            if (frequency[i] && frequency[i] <= smallest) {
                smallest = frequency[i];
                c1 = i;
            }
        }
        int c2 = -1;
        smallest = 1000000000;
        for (int i = 0; i <= 256; ++i) {
            if (frequency[i] && frequency[i] <= smallest && i != c1) {
                smallest = frequency[i];
                c2 = i;
            }
        }
        if (c2 < 0)
            break;
        frequency[c1] += frequency[c2];
        frequency[c2] = 0;
        ++codeSize[c1];
        while (others[c1] >= 0) {
            c1 = others[c1];
            ++codeSize[c1];
        }
        others[c1] = c2;
        ++codeSize[c2];
        while (others[c2] >= 0) {
            c2 = others[c2];
            ++codeSize[c2];
        }
    }

    std::array<int, longestInitialLength + 1> perLength{};
    for (const int size : codeSize) {
        if (size > longestInitialLength)
            return false;
        if (size)
            ++perLength[size];
    }
    int length = longestInitialLength;
    for (; length > 16; --length) {
        while (perLength[length] > 0) {
            int prefix = length - 2;
            while (perLength[prefix] == 0)
                --prefix;
            perLength[length] -= 2;
            ++perLength[length - 1];
            perLength[prefix + 1] += 2;
            --perLength[prefix];
        }
    }
    while (perLength[length] == 0)
        --length;
    --perLength[length];
    for (int i = 0; i <= 16; ++i)
        lengthCounts[i] = std::uint8_t(perLength[i]);

    symbolCount = 0;
    for (int size = 1; size <= longestInitialLength; ++size) {
        for (int symbol = 0; symbol <= 255; ++symbol) {
            if (codeSize[symbol] == size)
                symbols[symbolCount++] = std::uint8_t(symbol);
        }
    }

    // Canonical codes, shortest first, in the order of the symbol list.
    unsigned code = 0;
    int next = 0;
    for (int size = 1; size <= 16; ++size) {
        for (int n = 0; n < lengthCounts[size]; ++n, ++next) {
            codes[symbols[next]] = std::uint16_t(code++);
            lengths[symbols[next]] = std::uint8_t(size);
        }
        code <<= 1;
    }
    return true;
}

std::size_t JPEGHuffmanTable::codedBits(bool dc) const
{
    std::size_t bits = 0;
    for (int symbol = 0; symbol < 256; ++symbol) {
        // An AC symbol's low half counts the value's bits; with a zero low half (a run of empty
        // bands), the high half counts the run's bits, except for sixteen zeros.
        const int extra = dc || symbol & 15 ? symbol & 15 : symbol == 0xF0 ? 0 : symbol >> 4;
        bits += std::size_t(counts[symbol]) * (lengths[symbol] + extra);
    }
    return bits;
}

} // namespace pagrex
