#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

std::ostream &operator<<(std::ostream &out, const Rgb &colour);

// A decoded JPEG file, read with libjpeg-turbo.
class JPEGImage
{
public:
    explicit JPEGImage(const std::filesystem::path &file);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixel at fractions of the width and height measured from the lower-left corner,
    // as points are measured on a PDF page.
    Rgb atPagePosition(double xFraction, double yFraction) const;
    // The pixel in column x of row y, rows counted from the top.
    Rgb pixel(int x, int y) const;
    // Mean absolute difference per channel between the two images; both must have the same size.
    double meanDifference(const JPEGImage &other) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_pixels; // packed RGB, top row first
};

// Sum of the 64 entries of the file's luminance quantization table (table 0), which the
// encoder derives from its quality setting.
int luminanceQuantizerSum(const std::filesystem::path &file);
