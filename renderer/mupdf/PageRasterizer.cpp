/*
 * Works out a page's bitmap size, draws the page through the document at that size, and encodes
 * the pixels as the colour mode says: a colour or grey JPEG, or CCITT Group 4 codes of a
 * thresholded bitmap. Each encoding is read back before it is returned: a JPEG's header must give
 * the bitmap's width and height, and the fax codes' coded length must be their whole byte count. A
 * failed draw or any mismatch becomes cannotRenderPage. The preset overloads turn the preset into
 * OutputSettings and delegate.
 */
#include "PageRasterizer.h"

#include "BilevelPicture.h"
#include "FaxG4Stream.h"
#include "JPEGHeader.h"
#include "PDFRasterizer.h"
#include "PageLimits.h"

namespace pagrex::PDFRasterizer {

static_assert(largestPageSide <= JPEGEncoder::largestSide, "every page the limits allow must fit the encoder");

namespace {

// Pixels per unit of the page's box: a unit of a page with a /UserUnit is that many points.
double scaleFor(const OutputSettings &settings, const PageGeometry &geometry)
{
    // With a /UserUnit of 2 the scale doubles, so each unit of the box covers twice the pixels.
    return pixelsPerUnit(settings.renderDpi()) * geometry.userUnit;
}

PDFProcessingError tooLarge(int pageNumber)
{
    // The number reported is always one past the limit, not the page's own pixel count, which
    // pageBitmapSize does not give back.
    return PDFProcessingError::makePageTooLarge(pageNumber, maximumPixelsPerPage + 1);
}

// The picture of the drawn pixels as the colour mode stores it; nothing when the codec fails.
std::optional<PageImage> encoded(MuPDFDocument &document, const PagePixels &pixels, PixelSize size,
                                 const OutputSettings &settings)
{
    // The settings hold a percentage and the encoder takes a fraction: 85 becomes 0.85.
    const double quality = settings.jpegQuality / 100.0;
    std::optional<JPEGEncoder::EncodedImage> jpeg;
    switch (settings.colourMode) {
    case ColourMode::colour:
        // Colour for every pixel where colour is sparse: bench/README.md has what it costs.
        jpeg = JPEGEncoder::encode(pixels.samples(), size.width, size.height, pixels.stride(), quality,
                                   JPEGEncoder::Chroma::fullWhereSparse);
        break;
    case ColourMode::grey:
        jpeg = JPEGEncoder::encodeGrey(pixels.samples(), size.width, size.height, pixels.stride(), quality);
        break;
    case ColourMode::blackAndWhite: {
        const std::vector<unsigned char> bits = BilevelPicture::thresholded(pixels.samples(), size.width, size.height,
                                                                            pixels.stride(), settings.renderDpi());
        std::optional<std::vector<unsigned char>> codes = document.faxG4(bits, size.width, size.height);
        // A coded length other than the vector's size means the codes do not read back as exactly
        // width x height pixels, so they are refused like a codec failure.
        if (!codes || FaxG4Stream::codedLength(*codes, size.width, size.height) != codes->size())
            return std::nullopt;
        return PageImage{{}, JPEGEncoder::Colours::grey, size, pixels.leftOutParts(), std::move(*codes)};
    }
    }
    // A failed encode leaves jpeg empty and goes to the same refusal as a header of the wrong
    // size.
    const std::optional<JPEGHeader::ImageSize> decoded =
        jpeg ? JPEGHeader::decodedSize(jpeg->bytes) : std::optional<JPEGHeader::ImageSize>();
    if (!decoded || decoded->width != size.width || decoded->height != size.height)
        return std::nullopt;
    return PageImage{std::move(jpeg->bytes), jpeg->colours, size, pixels.leftOutParts(), {}};
}

} // namespace

PixelSize pagePixelSize(double widthUnits, double heightUnits, QualityPreset quality, int pageNumber)
{
    return pagePixelSize(widthUnits, heightUnits, OutputSettings::from(quality), pageNumber);
}

PixelSize pagePixelSize(double widthUnits, double heightUnits, const OutputSettings &settings, int pageNumber)
{
    // No size comes back when the page exceeds the limits; the throw then happens before any
    // bitmap is allocated.
    const std::optional<BitmapSize> size = pageBitmapSize(widthUnits, heightUnits, settings.renderDpi());
    if (!size)
        throw tooLarge(pageNumber);
    return PixelSize{size->width, size->height};
}

PageImage rasterizedImage(MuPDFDocument &document, int index, const PageGeometry &geometry, QualityPreset quality,
                          int pageNumber)
{
    return rasterizedImage(document, index, geometry, OutputSettings::from(quality), pageNumber);
}

PageImage rasterizedImage(MuPDFDocument &document, int index, const PageGeometry &geometry,
                          const OutputSettings &settings, int pageNumber,
                          const std::function<void(const PagePixels &)> &seeDrawn)
{
    // Sizing first means an oversize page throws pageTooLarge without reaching render.
    const PixelSize size = pagePixelSize(geometry.widthInPoints(), geometry.heightInPoints(), settings, pageNumber);
    // The bitmap lives only until it is encoded.
    std::unique_ptr<PagePixels> pixels =
        document.render(index, geometry.mediaBox, scaleFor(settings, geometry), size.width, size.height);
    // Only a successful draw is shown, and before encoding, while the bitmap still exists.
    if (pixels && seeDrawn)
        seeDrawn(*pixels);
    std::optional<PageImage> image = pixels ? encoded(document, *pixels, size, settings) : std::nullopt;
    if (!image)
        throw PDFProcessingError::makeCannotRenderPage(pageNumber);
    return std::move(*image);
}

} // namespace pagrex::PDFRasterizer
