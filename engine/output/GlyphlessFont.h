#pragma once

#include <string_view>

namespace pagrex {

// Tesseract's glyphless TrueType font (pdf.ttf, from Debian's libtesseract5), built into the
// engine: two glyphs, each half an em wide, that draw nothing worth seeing, made for text laid
// invisibly over a picture. Bytes of the file, unchanged.
extern const std::string_view glyphlessFont;

} // namespace pagrex
