#pragma once

#include <vector>

// A page's picture turned into one bit a pixel for black and white output. Pure computation.
namespace pagrex::BilevelPicture {

// Luminance a pixel is ink below, whatever its surroundings: the midpoint.
inline constexpr int darkLevel = 128;
// How much darker than its surroundings a lighter pixel must be to be ink.
inline constexpr int contrastLevels = 24;

// Packed 8-bit RGB rows (stride bytes apart) drawn at dpi, as rows of (width + 7) / 8 bytes of
// one bit a pixel, most significant first, 1 white and 0 black (the bits CCITT codes with
// BlackIs1 false); a row's bits past width are white. A pixel is ink when its luminance (that
// of a grey JPEG) is below darkLevel, or contrastLevels below the mean luminance of the square
// about 2.5 mm wide around it (within the page). A midpoint alone loses the grey edge pixels
// that are all a hairline or a thin stroke leaves, and light-grey text; a higher fixed level
// turns table shading and pale form fields into black slabs that hide their text. Against its
// surroundings, a stroke or light text on paper stands out by far more than 24 levels, while a
// flat tint is its own surroundings and stays white, and dark areas stay solid through the
// midpoint. Nothing is dithered: photographs come out as their dark parts and edges.
std::vector<unsigned char> thresholded(const unsigned char *rgb, int width, int height, int stride, int dpi);

} // namespace pagrex::BilevelPicture
