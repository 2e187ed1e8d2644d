#include "JPEGEncoder.h"

#include "JPEGTransform.h"
#include "NeutralPixels.h"
#include "ProgressiveJPEGWriter.h"

#include <cmath>

namespace pagrex::JPEGEncoder {

namespace {

std::optional<std::vector<unsigned char>> written(const unsigned char *pixels, int width, int height, int stride,
                                                  double quality, JPEGTransform::Layout layout)
{
    return ProgressiveJPEGWriter::write(width, height,
                                        JPEGTransform::transform(pixels, width, height, stride,
                                                                 static_cast<int>(std::lround(quality * 100.0)),
                                                                 layout));
}

} // namespace

std::optional<EncodedImage> encode(const unsigned char *pixels, int width, int height, int stride, double quality,
                                   Chroma chroma)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return std::nullopt;
    using JPEGTransform::Layout;
    if (allNeutral(pixels, width, height, stride)) {
        std::optional<std::vector<unsigned char>> bytes = written(pixels, width, height, stride, quality, Layout::grey);
        if (!bytes)
            return std::nullopt;
        return EncodedImage{std::move(*bytes), Colours::grey, Chroma::halfResolution};
    }
    std::optional<std::vector<unsigned char>> full;
    if (chroma != Chroma::halfResolution) {
        full = written(pixels, width, height, stride, quality, Layout::fullResolution);
        if (!full)
            return std::nullopt;
        if (chroma == Chroma::fullResolution)
            return EncodedImage{std::move(*full), Colours::rgb, Chroma::fullResolution};
    }
    std::optional<std::vector<unsigned char>> half =
        written(pixels, width, height, stride, quality, Layout::halfResolution);
    if (!half)
        return std::nullopt;
    if (full && double(full->size()) <= double(half->size()) + fullChromaBytesPerPixel * double(width) * height)
        return EncodedImage{std::move(*full), Colours::rgb, Chroma::fullResolution};
    return EncodedImage{std::move(*half), Colours::rgb, Chroma::halfResolution};
}

} // namespace pagrex::JPEGEncoder
