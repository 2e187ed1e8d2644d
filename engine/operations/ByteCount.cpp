/*
 * Splits a byte count into a number, a decimal unit and how many fraction digits to show; negative
 * counts show as 0 B.
 */
#include "ByteCount.h"

#include <array>
#include <cmath>

namespace pagrex {

ByteCount byteCount(std::int64_t bytes)
{
    if (bytes < 1000)
        return ByteCount{double(std::max<std::int64_t>(bytes, 0)), "B", 0};

    static constexpr std::array<std::string_view, 6> units = {"kB", "MB", "GB", "TB", "PB", "EB"};
    std::size_t unit = 0;
    double value = double(bytes) / 1000.0;
    // The test uses the value rounded to one decimal: 999,960 bytes gives 999.96, which would show
    // as 1000.0 kB, so it moves on to 1.0 MB.
    while (unit + 1 < units.size() && std::round(value * 10) / 10 >= 1000.0) {
        value /= 1000.0;
        ++unit;
    }
    return ByteCount{value, units[unit], 1};
}

} // namespace pagrex
