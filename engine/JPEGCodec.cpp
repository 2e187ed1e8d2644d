#include "JPEGCodec.h"

#include <cmath>
#include <memory>
#include <turbojpeg.h>

namespace pagrex::JPEGCodec {

namespace {

struct HandleCloser
{
    void operator()(void *handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

} // namespace

std::optional<std::vector<unsigned char>> encodeRGB(const unsigned char *pixels, int width, int height, int stride,
                                                    double quality)
{
    Handle encoder(tjInitCompress());
    if (!encoder)
        return std::nullopt;
    const int jpegQuality = static_cast<int>(std::lround(quality * 100.0));
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // 4:2:0 keeps pages small; on rendered pages it is much faster than 4:4:4 with no visible loss at these qualities.
    const int status =
        tjCompress2(encoder.get(), pixels, width, stride, height, TJPF_RGB, &buffer, &size, TJSAMP_420, jpegQuality, 0);
    std::unique_ptr<unsigned char, void (*)(unsigned char *)> owned(buffer, tjFree);
    if (status != 0 || !buffer || size == 0)
        return std::nullopt;
    return std::vector<unsigned char>(buffer, buffer + size);
}

std::optional<ImageSize> decodedSize(const std::vector<unsigned char> &jpeg)
{
    Handle decoder(tjInitDecompress());
    if (!decoder || jpeg.empty())
        return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height,
                            &subsampling, &colorspace) != 0)
        return std::nullopt;
    return ImageSize{width, height};
}

} // namespace pagrex::JPEGCodec
