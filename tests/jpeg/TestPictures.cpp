/*
 * Builds the test pictures from pixel position alone, except noise, which draws from a generator
 * seeded with the same value on every call, so equal arguments always give equal bytes. Buffers
 * always hold three bytes per pixel. A grey picture computes only the first channel and copies it
 * into the other two.
 */
#include "TestPictures.h"

#include <random>

namespace testpictures {

Picture picture(Content content, int width, int height, bool grey)
{
    Picture result{width, height, grey, {}};
    const int channels = grey ? 1 : 3;
    result.rgb.resize(std::size_t(width) * height * 3);
    // A fresh generator per call keeps noise independent of earlier calls.
    std::mt19937 random(12345);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char *pixel = &result.rgb[(std::size_t(y) * width + x) * 3];
            // Lines of glyph-like marks: dark, or dark blue in colour.
            const bool ink = (y % 12) < 8 && (x / 2) % 5 != 0 && (x + y / 3) % 7 != 0;
            for (int c = 0; c < channels; ++c) {
                int value = 255;
                switch (content) {
                case Content::white: break;
                case Content::stripes: value = ink ? (c == 2 ? 140 : 20) : 255; break;
                // The middle column of the top row gives about 127 in red; each later channel adds
                // 60, and the sum wraps at 256.
                case Content::gradient: value = (x * 255 / width + y * 128 / height + c * 60) % 256; break;
                case Content::noise: value = int(random() & 0xFF); break;
                case Content::page:
                    // A short paragraph in the upper left of a white page, with a red heading.
                    if (x > width / 10 && x < width / 3 && y > height / 10 && y < height / 5 && ink)
                        value = y < height / 10 + 12 && c == 0 ? 220 : 30;
                    break;
                }
                pixel[c] = static_cast<unsigned char>(value);
            }
            if (grey)
                pixel[1] = pixel[2] = pixel[0];
        }
    }
    return result;
}

} // namespace testpictures
