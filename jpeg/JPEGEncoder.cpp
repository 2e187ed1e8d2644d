#include "JPEGEncoder.h"

#include "JPEGTransform.h"
#include "NeutralPixels.h"
#include "ProgressiveJPEGWriter.h"

#include <cmath>

namespace pagrex::JPEGEncoder {

namespace {

std::optional<EncodedImage> encoded(const unsigned char *pixels, int width, int height, int stride, double quality,
                                    bool greyAlways)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return std::nullopt;
    const bool grey = greyAlways || allNeutral(pixels, width, height, stride);
    std::optional<std::vector<unsigned char>> bytes = ProgressiveJPEGWriter::write(
        width, height,
        JPEGTransform::transform(pixels, width, height, stride, static_cast<int>(std::lround(quality * 100.0)), grey));
    if (!bytes)
        return std::nullopt;
    return EncodedImage{std::move(*bytes), grey ? Colours::grey : Colours::rgb};
}

} // namespace

std::optional<EncodedImage> encode(const unsigned char *pixels, int width, int height, int stride, double quality)
{
    return encoded(pixels, width, height, stride, quality, false);
}

std::optional<EncodedImage> encodeGrey(const unsigned char *pixels, int width, int height, int stride, double quality)
{
    return encoded(pixels, width, height, stride, quality, true);
}

} // namespace pagrex::JPEGEncoder
