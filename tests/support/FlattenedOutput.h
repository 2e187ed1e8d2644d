#pragma once

#include "JPEGImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

struct ExpectedPage
{
    double width;
    double height;
    int pixelWidth;
    int pixelHeight;
    int pixelTolerance = 0; // for real-world boxes whose sizes are not exact in binary
    int rotation = 0; // the source page's, so that viewers turn the page as they turn the source
};

// Checks a flattened file from the outside: qpdf finds no damage, the creator is "Pagrex",
// every page has the media box [0 0 width height], the expected rotation, and exactly one /DCTDecode image of the
// expected pixel size, and no page keeps annotations, fonts or text.
void expectFlattenedOutput(const std::filesystem::path &pdf, const std::vector<ExpectedPage> &pages);

// The page pictures of a flattened file, decoded, in page order. scratch receives the JPEG files.
std::vector<JPEGImage> pagePictures(const std::filesystem::path &pdf, const std::filesystem::path &scratch);

// Whether two colours differ by at most tolerance in every channel.
testing::AssertionResult colourNear(const Rgb &actual, const Rgb &expected, int tolerance = 24);
