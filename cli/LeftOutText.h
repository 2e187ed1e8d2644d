#pragma once

#include <string>

namespace pagrex::cli {

// What the tool says a page was drawn without, in English, from LeftOutPart bits (at least
// one): "left out an image that could not be read", parts joined with "and".
std::string leftOutText(unsigned parts);

} // namespace pagrex::cli
