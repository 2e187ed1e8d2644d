#include "PageRasterizer.h"

#include "JPEGHeader.h"
#include "PDFRasterizer.h"
#include "PageLimits.h"

#include <cmath>

namespace pagrex::PDFRasterizer {

static_assert(largestPageSide <= JPEGEncoder::largestSide, "every page the limits allow must fit the encoder");

namespace {

// The scale is rounded once and every side multiplied by it: 792 units at 300 dpi gives
// 3300.0000000000005 and so 3301 pixels, the size the output has always had.
double scaleFor(QualityPreset quality)
{
    return double(quality.dpi()) / 72.0;
}

PDFProcessingError tooLarge(int pageNumber)
{
    return PDFProcessingError::makePageTooLarge(pageNumber, maximumPixelsPerPage + 1);
}

} // namespace

PixelSize pagePixelSize(double widthUnits, double heightUnits, QualityPreset quality, int pageNumber)
{
    const double scale = scaleFor(quality);
    const double widthPixels = widthUnits * scale;
    const double heightPixels = heightUnits * scale;
    const double limit = double(maximumPixelsPerPage);
    if (!std::isfinite(widthPixels) || !std::isfinite(heightPixels) || widthPixels > limit || heightPixels > limit)
        throw tooLarge(pageNumber);

    const long long width = std::max(1LL, static_cast<long long>(std::ceil(widthPixels)));
    const long long height = std::max(1LL, static_cast<long long>(std::ceil(heightPixels)));
    if (height > maximumPixelsPerPage || width > maximumPixelsPerPage / height)
        throw tooLarge(pageNumber);
    // A long narrow page can be within the pixel limit and still not fit in a JPEG.
    if (width > largestPageSide || height > largestPageSide)
        throw tooLarge(pageNumber);
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

PageImage rasterizedImage(MuPDFDocument &document, int index, const PageBox &mediaBox, QualityPreset quality,
                          int pageNumber)
{
    const PixelSize size = pagePixelSize(mediaBox.width(), mediaBox.height(), quality, pageNumber);
    const PDFProcessingError cannotRender = PDFProcessingError::makeCannotRenderPage(pageNumber);

    std::optional<JPEGEncoder::EncodedImage> jpeg;
    {
        // The bitmap lives only until it is encoded.
        std::unique_ptr<PagePixels> pixels =
            document.render(index, mediaBox, scaleFor(quality), size.width, size.height);
        if (!pixels)
            throw cannotRender;
        jpeg = JPEGEncoder::encode(pixels->samples(), size.width, size.height, pixels->stride(),
                                   quality.jpegCompressionQuality());
    }
    if (!jpeg)
        throw cannotRender;
    const std::optional<JPEGHeader::ImageSize> decoded = JPEGHeader::decodedSize(jpeg->bytes);
    if (!decoded || decoded->width != size.width || decoded->height != size.height)
        throw cannotRender;
    return PageImage{std::move(jpeg->bytes), jpeg->colours, size};
}

} // namespace pagrex::PDFRasterizer
