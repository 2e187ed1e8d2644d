#pragma once

#include <vector>

// Pictures the encoder's tests feed both to our encoder and to libjpeg: contents that take every
// path of the transform and the coder (flat blocks, edges, noise, a page of text).
namespace testpictures {

enum class Content { white, stripes, gradient, noise, page };

struct Picture
{
    int width = 0;
    int height = 0;
    bool grey = true;
    std::vector<unsigned char> rgb; // row by row; red, green and blue equal when grey
};

// The same picture for the same arguments, every time.
Picture picture(Content content, int width, int height, bool grey);

} // namespace testpictures
