// Small saturated details (a 3-point red square, a thin red line) keep their colour in the page's
// picture at every preset: on a page of sparse colour, colour is stored for every pixel (averaged
// over 2 x 2 pixels, the line comes out dull).
#include "BigStackThread.h"
#include "FixturePDF.h"
#include "JPEGImage.h"
#include "MuPDFDocument.h"
#include "PageRasterizer.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

using pagrex::QualityPreset;

namespace {

// How far red stands above the other channels: 255 for pure red, 0 for grey.
int redness(const Rgb &colour)
{
    return colour.red - std::max(colour.green, colour.blue);
}

// The reddest pixel of the picture within x0..x1, y0..y1 points of a 612 x 792 page.
int reddestWithin(const JPEGImage &picture, double x0, double y0, double x1, double y1)
{
    int reddest = -255;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
            const double x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * j / steps;
            reddest = std::max(reddest, redness(picture.atPagePosition(x / 612, y / 792)));
        }
    }
    return reddest;
}

} // namespace

TEST(SmallColourDetail, KeepsItsSaturationAtEveryPreset)
{
    TestFolder folder;
    fixture::Page page;
    // A 3 x 3 point square and lines half a point and a point wide, none on whole pixels.
    page.content = "1 0 0 rg 100.3 100.3 3 3 re f\n1 0 0 RG 0.5 w 100 200.2 m 500 200.2 l S\n"
                   "1 w 100 300.2 m 500 300.2 l S\n";
    const auto pdf = folder / "red.pdf";
    fixture::writeDocument(pdf, {page});
    // Each preset with the line that is about two pixels wide at its resolution.
    struct Row
    {
        QualityPreset preset;
        double lineMiddle;
    };
    for (const auto [preset, lineMiddle] :
         {Row{QualityPreset::high, 200.2}, Row{QualityPreset::balanced, 300.2}, Row{QualityPreset::compact, 300.2}}) {
        SCOPED_TRACE(preset.rawValue());
        const auto jpeg = pagrex::onBigStack([&] {
            auto document = pagrex::MuPDFDocument::open(pdf);
            EXPECT_TRUE(document);
            const std::optional<pagrex::PageGeometry> geometry = document ? document->pageGeometry(0) : std::nullopt;
            EXPECT_TRUE(geometry);
            return geometry ? pagrex::PDFRasterizer::rasterizedImage(*document, 0, *geometry, preset, 1).jpeg
                            : std::vector<unsigned char>{};
        });
        ASSERT_FALSE(jpeg.empty());
        const auto file = folder / (std::string(preset.rawValue()) + ".jpg");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
        const JPEGImage picture(file);
        EXPECT_GE(reddestWithin(picture, 100.3, 100.3, 103.3, 103.3), 230);
        EXPECT_GE(reddestWithin(picture, 250, lineMiddle - 1, 350, lineMiddle + 1), 230);
    }
}
