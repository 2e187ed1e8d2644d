#pragma once

#include <exception>
#include <string>

namespace pagrex::cli {

// What the tool says about a file that failed, in English: the engine's message with its
// numbers grouped in threes by commas, the system's description of a system or memory error,
// or what() of any other exception. Independent of the process locale.
std::string failureText(const std::exception &error);

} // namespace pagrex::cli
