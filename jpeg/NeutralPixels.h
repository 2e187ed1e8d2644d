#pragma once

namespace pagrex {

// How far apart a pixel's channels may be for it to count as grey. Colour management leaves
// black ink and some greys of a file a little off neutral in sRGB: CMYK black text spreads 3
// levels (of 255), DeviceGray 0.4 one level.
inline constexpr int neutralSpread = 3;

// Whether every pixel of packed 8-bit RGB rows (stride bytes apart) has its red, green and
// blue within neutralSpread of each other. Bytes past 3 * width in a row are not read.
bool allNeutral(const unsigned char *pixels, int width, int height, int stride);

} // namespace pagrex
