#pragma once

#include <cstdint>
#include <string_view>

namespace pagrex {

// A byte count the way file managers show it, in decimal units (1 kB = 1000 bytes): whole
// bytes below 1 kB, tenths from kB up, moving up a unit where the rounded value would read
// 1000. Every front shows sizes by this one rule, each writing the number in its own way (the
// window with the language's decimal separator). Negative counts read as 0 B.
struct ByteCount
{
    double value = 0; // whole below 1 kB
    std::string_view unit; // "B", "kB", "MB", "GB", "TB", "PB" or "EB"
    int decimals = 0; // 0 for bytes, 1 from kB up
};

ByteCount byteCount(std::int64_t bytes);

} // namespace pagrex
