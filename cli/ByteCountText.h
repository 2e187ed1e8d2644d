#pragma once

#include <cstdint>
#include <string>

namespace pagrex::cli {

// A byte count for people, by the engine's one rule (ByteCount.h): "999 B", "352.1 kB", "1.2 MB".
// Independent of the process locale.
std::string byteCountText(std::int64_t bytes);

} // namespace pagrex::cli
