#include "JPEGCodec.h"

#include "NeutralPixels.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <iterator>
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

// libjpeg reports a failure by calling error_exit, which must not return: it jumps back to
// the encoder's setjmp.
struct ErrorManager
{
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

[[noreturn]] void jumpToFailure(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->failed, 1);
}

// The encoding itself, in C terms only: libjpeg's failures longjmp out of its calls, which
// must not cross a C++ object with a destructor. The caller frees *out with free(). False on
// failure.
bool compress(const unsigned char *pixels, int width, int height, int stride, int quality, bool grey,
              unsigned char **out, unsigned long *size)
{
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof info); // so that destroying it is safe however early it fails
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpToFailure;
    if (setjmp(errors.failed)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // YCbCr with the luminance sampled 2 x 2 (4:2:0); or the luminance alone, computed the
    // same way, which is what a grey picture's YCbCr holds besides chroma of (almost) nothing.
    jpeg_set_defaults(&info);
    if (grey)
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    jpeg_set_quality(&info, quality, TRUE);
    // The fast integer DCT, which TurboJPEG chose below quality 96 and the pictures have always
    // been made with: they keep their pixels.
    info.dct_method = quality >= 96 ? JDCT_ISLOW : JDCT_IFAST;
    info.optimize_coding = TRUE;
    static const jpeg_scan_info greyScans[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 20, 0, 0}, {1, {0}, 21, 63, 0, 0}};
    static const jpeg_scan_info colourScans[] = {{3, {0, 1, 2}, 0, 0, 0, 0},
                                                 {1, {0}, 1, 20, 0, 0},
                                                 {1, {0}, 21, 63, 0, 0},
                                                 {1, {1}, 1, 63, 0, 0},
                                                 {1, {2}, 1, 63, 0, 0}};
    info.scan_info = grey ? greyScans : colourScans;
    info.num_scans = grey ? std::size(greyScans) : std::size(colourScans);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(pixels + std::ptrdiff_t(info.next_scanline) * stride)};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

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
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool compressed =
        compress(pixels, width, height, stride, static_cast<int>(std::lround(quality * 100.0)), grey, &buffer, &size);
    const std::unique_ptr<unsigned char, void (*)(void *)> owned(buffer, std::free);
    if (!compressed || !buffer || size == 0)
        return std::nullopt;
    return EncodedImage{std::vector<unsigned char>(buffer, buffer + size), grey ? Colours::grey : Colours::rgb};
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
