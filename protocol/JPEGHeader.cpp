#include "JPEGHeader.h"

#include <memory>
#include <turbojpeg.h>

namespace pagrex::JPEGHeader {

namespace {

struct HandleCloser
{
    void operator()(void *handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

} // namespace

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

} // namespace pagrex::JPEGHeader
