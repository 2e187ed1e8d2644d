#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// JPEG encoding of our own, which gives libjpeg-turbo's bytes faster. Pure computation: no
// files, no libjpeg.
namespace pagrex::JPEGEncoder {

// The longest side, in pixels, that the encoder takes (libjpeg's JPEG_MAX_DIMENSION, a little
// under the 65,535 of the format's 16-bit fields).
inline constexpr int largestSide = 65500;

// How the picture's colours are stored: one grey channel, or YCbCr from RGB.
enum class Colours { grey, rgb };

// How finely a colour picture's colour is stored beside its luminance: averaged over 2 x 2
// pixels (4:2:0), or for every pixel (4:4:4), which keeps the saturation of details a pixel or
// two wide (a thin red line, a small coloured mark, coloured text) at the cost of more bytes.
// fullWhereSparse stores 4:4:4 where colour is sparse, as on pages of text, lines and marks:
// where the 4:2:0 picture's chroma scans take at most sparseChromaBytesPerPixel. There 4:4:4
// adds little (0.1 to 0.5 bytes per hundred pixels on the test corpus); dense colour
// (photographs, coloured charts) would cost far more at full resolution, and loses little
// when averaged.
enum class Chroma { halfResolution, fullResolution, fullWhereSparse };

// 1.5 bytes per thousand pixels: 12.6 kB on a Letter page at 300 dpi.
inline constexpr double sparseChromaBytesPerPixel = 0.0015;

struct EncodedImage
{
    std::vector<unsigned char> bytes;
    Colours colours = Colours::rgb;
    // How a colour picture's chroma was stored: halfResolution or fullResolution.
    Chroma chroma = Chroma::halfResolution;
};

// Encodes packed 8-bit RGB rows (stride bytes apart) at a quality from 0 to 1, with Huffman
// tables made for this picture (smaller than the standard ones, and lossless). A picture whose
// every pixel is neutral (red, green and blue within 3 levels of each other, as colour
// management leaves black ink) is stored as its luminance alone, one grey channel: smaller,
// and decoded within two levels of what YCbCr would give.
// Others are stored as YCbCr, their chroma as asked.
// The picture is progressive by spectral selection alone: the DC coefficients first, then the
// luminance's first 20 AC coefficients, its other 43, and each chroma's AC coefficients. These
// are the coefficients a sequential picture holds, so decoders give exactly the same pixels;
// but a run of blocks without detail in a band (a page's white margins, the fine detail most
// text blocks lack) is coded as one symbol. Text pages come out 11 to 12 % smaller than
// sequential.
// The bytes are exactly those libjpeg-turbo writes with the same settings and its fast integer
// DCT; this encoder is faster on pages because it skips what they do not need: the transform
// of blocks of one flat colour, and every second look at blocks without detail.
// Returns nothing when the encoder fails.
std::optional<EncodedImage> encode(const unsigned char *pixels, int width, int height, int stride, double quality,
                                   Chroma chroma);
// The same, stored as its luminance alone in one grey channel whatever its colours: the grey
// JPEG that encode() writes for a neutral picture.
std::optional<EncodedImage> encodeGrey(const unsigned char *pixels, int width, int height, int stride, double quality);

} // namespace pagrex::JPEGEncoder
