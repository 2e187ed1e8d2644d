/*
 * Chooses a layout for each picture and runs the transform and the progressive writer over it.
 * encode() checks the size, then tests whether every pixel is neutral: neutral pictures are
 * written grey, others at 4:4:4 or 4:2:0 as asked. For fullWhereSparse it writes 4:2:0 first and
 * measures that picture's chroma scans. When they are small enough it writes the picture again at
 * full resolution; otherwise it keeps the 4:2:0 bytes. encodeGrey() skips every choice and writes
 * grey.
 */
#include "JPEGEncoder.h"

#include "JPEGTransform.h"
#include "NeutralPixels.h"
#include "ProgressiveJPEGWriter.h"

#include <cmath>

namespace pagrex::JPEGEncoder {

namespace {

// Quality from 0 to 1 becomes a whole percentage, rounded to nearest (0.904 gives 90); a writer
// that returns nothing makes the encoding fail.
std::optional<std::vector<unsigned char>> written(const unsigned char *pixels, int width, int height, int stride,
                                                  double quality, JPEGTransform::Layout layout)
{
    return ProgressiveJPEGWriter::write(width, height,
                                        JPEGTransform::transform(pixels, width, height, stride,
                                                                 static_cast<int>(std::lround(quality * 100.0)),
                                                                 layout));
}

// The coded bytes of a colour picture's chroma scans, its fourth and fifth (Cb's AC and Cr's,
// after the DC and the luminance's two bands, as ProgressiveJPEGWriter orders them), without
// their tables and headers. The walk trusts the writer's markers: a scan's coded data ends at
// the first 0xFF not followed by a stuffed 0.
std::size_t chromaScanBytes(const std::vector<unsigned char> &jpeg)
{
    constexpr unsigned char startOfScan = 0xDA;
    std::size_t bytes = 0;
    int scans = 0;
    // Starts past the start-of-image marker, which has no length. Each step reads a marker's code
    // and its big-endian length, which counts its own two bytes, so 2 + length lands on the next
    // marker or, after a start of scan, on its coded data.
    for (std::size_t at = 2; at + 4 <= jpeg.size();) {
        const unsigned char code = jpeg[at + 1];
        at += 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
        if (code != startOfScan)
            continue;
        const std::size_t start = at;
        // A 0xFF followed by 0 is a stuffed data byte and the walk passes it; any other byte after
        // 0xFF begins the next marker.
        while (at + 1 < jpeg.size() && !(jpeg[at] == 0xFF && jpeg[at + 1] != 0))
            ++at;
        // Scans one to three add nothing.
        if (++scans >= 4)
            bytes += at - start;
    }
    return bytes;
}

} // namespace

std::optional<EncodedImage> encode(const unsigned char *pixels, int width, int height, int stride, double quality,
                                   Chroma chroma)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return std::nullopt;
    using JPEGTransform::Layout;
    const bool grey = allNeutral(pixels, width, height, stride);
    const bool full = !grey && chroma == Chroma::fullResolution;
    std::optional<std::vector<unsigned char>> bytes = written(pixels, width, height, stride, quality,
                                                              grey   ? Layout::grey
                                                              : full ? Layout::fullResolution
                                                                     : Layout::halfResolution);
    if (!bytes)
        return std::nullopt;
    // A grey picture has no chroma and reports halfResolution, the field's default.
    if (grey)
        return EncodedImage{std::move(*bytes), Colours::grey, Chroma::halfResolution};
    if (chroma == Chroma::fullWhereSparse &&
        double(chromaScanBytes(*bytes)) <= sparseChromaBytesPerPixel * double(width) * height) {
        bytes = written(pixels, width, height, stride, quality, Layout::fullResolution);
        if (!bytes)
            return std::nullopt;
        return EncodedImage{std::move(*bytes), Colours::rgb, Chroma::fullResolution};
    }
    return EncodedImage{std::move(*bytes), Colours::rgb, full ? Chroma::fullResolution : Chroma::halfResolution};
}

std::optional<EncodedImage> encodeGrey(const unsigned char *pixels, int width, int height, int stride, double quality)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return std::nullopt;
    std::optional<std::vector<unsigned char>> bytes =
        written(pixels, width, height, stride, quality, JPEGTransform::Layout::grey);
    if (!bytes)
        return std::nullopt;
    return EncodedImage{std::move(*bytes), Colours::grey, Chroma::halfResolution};
}

} // namespace pagrex::JPEGEncoder
