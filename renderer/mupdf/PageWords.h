#pragma once

#include "MuPDFDocument.h"
#include "QualityPreset.h"
#include "RecognisedWords.h"
#include "WordReader.h"

#include <cstddef>
#include <vector>

namespace pagrex::PDFRasterizer {

// Bytes a page's recognition takes beside its picture's: its bitmap drawn in colour, then in
// grey (0 when the page is too large to read, RecognisedWords::recognitionBitmap).
std::size_t recognitionBitmapBytes(const PageGeometry &geometry, QualityPreset quality);

// The words on the page at `index`: the page drawn again, at the recognition bitmap's size
// whatever the preset's picture, turned grey and read. None when the page is too large to read.
// Throws cannotRenderPage(pageNumber) when the page cannot be drawn, and what WordReader throws.
std::vector<RecognisedWords::Word> pageWords(MuPDFDocument &document, int index, const PageGeometry &geometry,
                                             QualityPreset quality, WordReader &reader, int pageNumber);

} // namespace pagrex::PDFRasterizer
