#include "JPEGCodec.h"

#include "JPEGTransform.h"
#include "NeutralPixels.h"
#include "ProgressiveJPEGWriter.h"

#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <turbojpeg.h>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace pagrex::JPEGCodec {

namespace {

struct HandleCloser
{
    void operator()(void *handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

} // namespace

} // namespace pagrex::JPEGCodec

// libjpeg prints its warnings about damaged JPEG data ("Corrupt JPEG data: ...") on standard
// error unless whoever sets up its error manager replaces output_message, which MuPDF's image
// decoders do not. Every error manager is set up by jpeg_std_error: this definition takes the
// place of the shared library's for the whole program, calls it, and silences the messages.
// The decoders go on reporting failures through error_exit, which they do replace.
extern "C" jpeg_error_mgr *jpeg_std_error(jpeg_error_mgr *manager)
{
    using SetUp = jpeg_error_mgr *(*)(jpeg_error_mgr *);
    static const SetUp library = reinterpret_cast<SetUp>(::dlsym(RTLD_NEXT, "jpeg_std_error"));
    library(manager);
    manager->output_message = [](j_common_ptr) {};
    return manager;
}

namespace pagrex::JPEGCodec {

std::optional<EncodedImage> encode(const unsigned char *pixels, int width, int height, int stride, double quality)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return std::nullopt;
    const bool grey = allNeutral(pixels, width, height, stride);
    std::optional<std::vector<unsigned char>> bytes = ProgressiveJPEGWriter::write(
        width, height,
        JPEGTransform::transform(pixels, width, height, stride, static_cast<int>(std::lround(quality * 100.0)), grey));
    if (!bytes)
        return std::nullopt;
    return EncodedImage{std::move(*bytes), grey ? Colours::grey : Colours::rgb};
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
