#pragma once

#include "TextRecognition.h"

#include <string_view>

namespace pagrex::cli {

// Whether an argument after --ocr is its languages ("eng", "eng+ita", "eng,ita") rather than a
// file: letters, digits and '_' joined by '+' or ','.
bool isLanguageList(std::string_view text);

// The recognition --ocr asks for: the languages listed, or English when the list is empty (the
// tool speaks English). Throws UsageError naming the installed languages when one is not.
TextRecognition recognitionFor(std::string_view list);

} // namespace pagrex::cli
