/*
 * Prepares the grey bitmap that word reading takes and hands it to the reader. Its size and
 * resolution come from RecognisedWords::recognitionBitmap for the page's size in points. A picture
 * already drawn at that resolution is turned grey and reused; otherwise pageWords draws the page
 * again at the recognition resolution. An empty grey vector is what signals that a new draw is
 * needed.
 */
#include "PageWords.h"

#include "PDFProcessingError.h"

namespace pagrex::PDFRasterizer {

namespace {

std::optional<RecognisedWords::RecognitionBitmap> bitmapFor(const PageGeometry &geometry, int pictureDpi)
{
    return RecognisedWords::recognitionBitmap(geometry.widthInPoints(), geometry.heightInPoints(), pictureDpi);
}

std::vector<unsigned char> greyOf(const PagePixels &pixels, const BitmapSize &size)
{
    // One byte a pixel; the product is taken in size_t so large pages do not overflow int.
    std::vector<unsigned char> grey(std::size_t(size.width) * std::size_t(size.height));
    for (int y = 0; y < size.height; ++y) {
        // Rows advance by the stride, which may be wider than three bytes times the width.
        const unsigned char *row = pixels.samples() + std::ptrdiff_t(y) * pixels.stride();
        unsigned char *out = grey.data() + std::size_t(y) * std::size_t(size.width);
        // Rec. 601 luma in integers, as Leptonica would weigh it.
        for (int x = 0; x < size.width; ++x, row += 3)
            out[x] = static_cast<unsigned char>((row[0] * 77 + row[1] * 150 + row[2] * 29 + 128) >> 8);
    }
    return grey;
}

} // namespace

std::size_t recognitionBitmapBytes(const PageGeometry &geometry, int pictureDpi)
{
    const auto bitmap = bitmapFor(geometry, pictureDpi);
    // Zero when the page has no recognition bitmap.
    return bitmap ? std::size_t(bitmap->size.width) * std::size_t(bitmap->size.height) * 4 : 0;
}

std::vector<unsigned char> pictureToRead(const PagePixels &picture, const PageGeometry &geometry, int pictureDpi)
{
    const auto bitmap = bitmapFor(geometry, pictureDpi);
    // A picture at another resolution cannot be reused; the empty result makes pageWords draw the
    // page itself.
    if (!bitmap || bitmap->dpi != pictureDpi)
        return {};
    return greyOf(picture, bitmap->size);
}

std::vector<RecognisedWords::Word> pageWords(MuPDFDocument &document, int index, const PageGeometry &geometry,
                                             int pictureDpi, WordReader &reader, int pageNumber,
                                             std::vector<unsigned char> pictureGrey)
{
    const auto bitmap = bitmapFor(geometry, pictureDpi);
    // A page with no recognition bitmap yields no words rather than an error.
    if (!bitmap)
        return {};
    const BitmapSize &size = bitmap->size;
    const int dpi = bitmap->dpi;
    std::vector<unsigned char> grey = std::move(pictureGrey);
    if (grey.empty()) {
        // The colour bitmap lives only until it is turned grey.
        const std::unique_ptr<PagePixels> pixels =
            document.render(index, geometry.mediaBox, pixelsPerUnit(dpi) * geometry.userUnit, size.width, size.height);
        if (!pixels)
            throw PDFProcessingError::makeCannotRenderPage(pageNumber);
        grey = greyOf(*pixels, size);
    }
    // The grey rows are packed, so the stride passed is the width.
    return reader.words(grey.data(), size.width, size.height, size.width, dpi);
}

} // namespace pagrex::PDFRasterizer
