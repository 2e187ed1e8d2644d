#pragma once

#include "JPEGEncoder.h"
#include "MuPDFDocument.h"
#include "OutputSettings.h"
#include "QualityPreset.h"

#include <functional>
#include <vector>

namespace pagrex::PDFRasterizer {

struct PixelSize
{
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize &, const PixelSize &) = default;
};

// One page's picture: JPEG bytes whose header was read back and matches the bitmap's size; or,
// in black and white, no JPEG and CCITT Group 4 codes that were read back as that bitmap.
struct PageImage
{
    std::vector<unsigned char> jpeg;
    JPEGEncoder::Colours colours = JPEGEncoder::Colours::rgb;
    PixelSize size;
    unsigned leftOutParts = 0; // LeftOutPart bits (PDFRecords.h): what the page was drawn without
    std::vector<unsigned char> faxCodes; // one bit a pixel, 0 black, when jpeg is empty
};

// The bitmap size of a page of width x height units at the preset's resolution, each side
// rounded up and at least 1. Throws PDFProcessingError pageTooLarge(pageNumber, 32000001)
// when a side or the product exceeds maximumPixelsPerPage, or a side is longer than a JPEG
// can be (largestPageSide, PageLimits.h); nothing is allocated before.
PixelSize pagePixelSize(double widthUnits, double heightUnits, QualityPreset quality, int pageNumber);
// The same at the settings' resolution (OutputSettings::renderDpi()).
PixelSize pagePixelSize(double widthUnits, double heightUnits, const OutputSettings &settings, int pageNumber);

// Renders the page at `index` (whose geometry the caller read) at the preset's resolution of its
// size in points, and compresses it. Throws pageTooLarge, or cannotRenderPage(pageNumber) for
// any drawing or codec failure.
PageImage rasterizedImage(MuPDFDocument &document, int index, const PageGeometry &geometry, QualityPreset quality,
                          int pageNumber);
// The same as the settings say: at their resolution, and as a colour JPEG at their quality, a
// grey one (its luminance), or one bit a pixel (BilevelPicture.h) in CCITT Group 4. seeDrawn,
// when given, is shown the drawn bitmap before it is encoded.
PageImage rasterizedImage(MuPDFDocument &document, int index, const PageGeometry &geometry,
                          const OutputSettings &settings, int pageNumber,
                          const std::function<void(const PagePixels &)> &seeDrawn = {});

} // namespace pagrex::PDFRasterizer
