#include "PageRasterizer.h"

#include "JPEGHeader.h"
#include "PDFRasterizer.h"
#include "PageLimits.h"

namespace pagrex::PDFRasterizer {

static_assert(largestPageSide <= JPEGEncoder::largestSide, "every page the limits allow must fit the encoder");

namespace {

double scaleFor(QualityPreset quality)
{
    return pixelsPerUnit(quality.dpi());
}

PDFProcessingError tooLarge(int pageNumber)
{
    return PDFProcessingError::makePageTooLarge(pageNumber, maximumPixelsPerPage + 1);
}

} // namespace

PixelSize pagePixelSize(double widthUnits, double heightUnits, QualityPreset quality, int pageNumber)
{
    const std::optional<BitmapSize> size = pageBitmapSize(widthUnits, heightUnits, quality.dpi());
    if (!size)
        throw tooLarge(pageNumber);
    return PixelSize{size->width, size->height};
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
