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

// The page's picture bitmap in grey, as pageWords reads it, when the page is read at its
// picture's resolution (pictures of 300 dpi and more): drawing it again would give the same
// pixels. Empty otherwise.
std::vector<unsigned char> pictureToRead(const PagePixels &picture, const PageGeometry &geometry, int pictureDpi);

// The words on the page at `index`, read from pictureGrey when pictureToRead gave it, else from
// the page drawn again at the recognition bitmap's size, turned grey. None when the page is too
// large to read. Throws cannotRenderPage(pageNumber) when the page cannot be drawn, and what
// WordReader throws.
std::vector<RecognisedWords::Word> pageWords(MuPDFDocument &document, int index, const PageGeometry &geometry,
                                             int pictureDpi, WordReader &reader, int pageNumber,
                                             std::vector<unsigned char> pictureGrey = {});

} // namespace pagrex::PDFRasterizer
