#include "ByteCountText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace pagrex::cli {

std::string byteCountText(std::int64_t bytes)
{
    if (bytes < 1000)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");

    static constexpr std::array<const char *, 6> units = {"KB", "MB", "GB", "TB", "PB", "EB"};
    std::size_t unit = 0;
    double value = double(bytes) / 1000.0;
    // Move up while the value would print as 1000.0 or more once rounded to tenths.
    while (unit + 1 < units.size() && std::round(value * 10) / 10 >= 1000.0) {
        value /= 1000.0;
        ++unit;
    }
    // to_chars writes a decimal point whatever locale the process runs in.
    std::array<char, 32> digits{};
    char *end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 1).ptr;
    return std::string(digits.data(), end) + " " + units[unit];
}

} // namespace pagrex::cli
