#include "JPEGEncoder.h"

#include "JPEGTransform.h"
#include "NeutralPixels.h"
#include "ProgressiveJPEGWriter.h"

#include <cmath>

namespace pagrex::JPEGEncoder {

std::optional<EncodedImage> encode(const unsigned char *pixels, int width, int height, int stride, double quality,
                                   Chroma chroma)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return std::nullopt;
    const bool grey = allNeutral(pixels, width, height, stride);
    using JPEGTransform::Layout;
    const Layout layout = grey                               ? Layout::grey
                          : chroma == Chroma::fullResolution ? Layout::fullResolution
                                                             : Layout::halfResolution;
    std::optional<std::vector<unsigned char>> bytes =
        ProgressiveJPEGWriter::write(width, height,
                                     JPEGTransform::transform(pixels, width, height, stride,
                                                              static_cast<int>(std::lround(quality * 100.0)), layout));
    if (!bytes)
        return std::nullopt;
    return EncodedImage{std::move(*bytes), grey ? Colours::grey : Colours::rgb};
}

} // namespace pagrex::JPEGEncoder
