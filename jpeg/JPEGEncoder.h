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

struct EncodedImage
{
    std::vector<unsigned char> bytes;
    Colours colours = Colours::rgb;
};

// Encodes packed 8-bit RGB rows (stride bytes apart) at a quality from 0 to 1, with Huffman
// tables made for this picture (smaller than the standard ones, and lossless). A picture whose
// every pixel is neutral (red, green and blue within 3 levels of each other, as colour
// management leaves black ink) is stored as its luminance alone, one grey channel: smaller,
// and decoded within two levels of what YCbCr would give.
// Others are stored as YCbCr with 4:2:0 subsampling.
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
std::optional<EncodedImage> encode(const unsigned char *pixels, int width, int height, int stride, double quality);
// The same, stored as its luminance alone in one grey channel whatever its colours: the grey
// JPEG that encode() writes for a neutral picture.
std::optional<EncodedImage> encodeGrey(const unsigned char *pixels, int width, int height, int stride, double quality);

} // namespace pagrex::JPEGEncoder
