#include "ByteCountText.h"

#include "ByteCount.h"

#include <array>
#include <charconv>

namespace pagrex::cli {

std::string byteCountText(std::int64_t bytes)
{
    const ByteCount count = byteCount(bytes);
    // to_chars writes a decimal point whatever locale the process runs in.
    std::array<char, 32> digits{};
    char *end = std::to_chars(digits.data(), digits.data() + digits.size(), count.value, std::chars_format::fixed,
                              count.decimals)
                    .ptr;
    return std::string(digits.data(), end) + " " + std::string(count.unit);
}

} // namespace pagrex::cli
