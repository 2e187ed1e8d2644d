#include "PageRasterizer.h"

#include "JPEGHeader.h"
#include "PDFRasterizer.h"
#include "PageLimits.h"

namespace pagrex::PDFRasterizer {

static_assert(largestPageSide <= JPEGEncoder::largestSide, "every page the limits allow must fit the encoder");

namespace {

// Pixels per unit of the page's box: a unit of a page with a /UserUnit is that many points.
double scaleFor(QualityPreset quality, const PageGeometry &geometry)
{
    return pixelsPerUnit(quality.dpi()) * geometry.userUnit;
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

PageImage rasterizedImage(MuPDFDocument &document, int index, const PageGeometry &geometry, QualityPreset quality,
                          int pageNumber)
{
    const PixelSize size = pagePixelSize(geometry.widthInPoints(), geometry.heightInPoints(), quality, pageNumber);
    const PDFProcessingError cannotRender = PDFProcessingError::makeCannotRenderPage(pageNumber);

    std::optional<JPEGEncoder::EncodedImage> jpeg;
    unsigned leftOutParts = 0;
    {
        // The bitmap lives only until it is encoded.
        std::unique_ptr<PagePixels> pixels =
            document.render(index, geometry.mediaBox, scaleFor(quality, geometry), size.width, size.height);
        if (!pixels)
            throw cannotRender;
        leftOutParts = pixels->leftOutParts();
        // Colour for every pixel where colour is sparse, at every preset: bench/README.md has
        // what it costs on the corpus.
        jpeg = JPEGEncoder::encode(pixels->samples(), size.width, size.height, pixels->stride(),
                                   quality.jpegCompressionQuality(), JPEGEncoder::Chroma::fullWhereSparse);
    }
    if (!jpeg)
        throw cannotRender;
    const std::optional<JPEGHeader::ImageSize> decoded = JPEGHeader::decodedSize(jpeg->bytes);
    if (!decoded || decoded->width != size.width || decoded->height != size.height)
        throw cannotRender;
    return PageImage{std::move(jpeg->bytes), jpeg->colours, size, leftOutParts};
}

} // namespace pagrex::PDFRasterizer
