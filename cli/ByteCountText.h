#pragma once

#include <cstdint>
#include <string>

namespace pagrex::cli {

// A byte count in decimal units for people: "999 bytes", "352.1 KB", "1.2 MB".
// Independent of the process locale.
std::string byteCountText(std::int64_t bytes);

} // namespace pagrex::cli
