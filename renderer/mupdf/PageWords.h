#pragma once

#include "MuPDFDocument.h"
#include "RecognisedWords.h"
#include "WordReader.h"

#include <cstddef>
#include <vector>

namespace pagrex::PDFRasterizer {

// Bytes a page's recognition takes beside its picture's: its bitmap drawn in colour, then in
// grey (0 when the page is too large to read, RecognisedWords::recognitionBitmap); pictureDpi
// is the resolution its picture is drawn at.
std::size_t recognitionBitmapBytes(const PageGeometry &geometry, int pictureDpi);

// The words on the page at `index`: the page drawn again, at the recognition bitmap's size
// whatever the page's picture, turned grey and read. None when the page is too large to read.
// Throws cannotRenderPage(pageNumber) when the page cannot be drawn, and what WordReader throws.
std::vector<RecognisedWords::Word> pageWords(MuPDFDocument &document, int index, const PageGeometry &geometry,
                                             int pictureDpi, WordReader &reader, int pageNumber);

} // namespace pagrex::PDFRasterizer
