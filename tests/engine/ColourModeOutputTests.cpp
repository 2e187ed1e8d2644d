// Grey and black-and-white pages as readers see them: small text and hairlines survive black
// and white, glyph by glyph at the positions poppler reads from the source, light-grey text and
// hairlines thinner than a pixel included, while a pale tint behind text turns white; and a
// grey page holds the luminance of the colour page.
#include "FixturePDF.h"
#include "FlattenedOutput.h"
#include "PDFRasterizer.h"
#include "PDFTools.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>

using pagrex::ColourMode;
using pagrex::OutputSettings;
using pagrex::PageSelection;
namespace PDFRasterizer = pagrex::PDFRasterizer;
namespace fs = std::filesystem;

namespace {

constexpr int pageWidth = 216, pageHeight = 108; // points
constexpr int dpi = 300;
constexpr double scale = dpi / 72.0;

// Each glyph a word of its own, so that pdftotext -bbox gives glyph boxes.
std::string spaced(const std::string &text)
{
    std::string result;
    for (char c : text) {
        result += c;
        result += ' ';
    }
    return result;
}

struct Line
{
    double x0, y0, x1, y1; // points, y up; horizontal or vertical
};

// The hairline table: 0.1 point lines (0.4 pixel at 300 dpi) and lines of width 0, which
// readers draw one device pixel wide.
const std::vector<Line> tableLines = {
    {10, 30, 200, 30},  {10, 42, 200, 42},  {10, 67, 200, 67}, {10, 30, 10, 67},
    {110, 30, 110, 67}, {200, 30, 200, 67}, {10, 20, 200, 20},
};

void writeTextAndHairlines(const fs::path &path)
{
    fixture::Page page;
    page.mediaBox = "[0 0 " + std::to_string(pageWidth) + " " + std::to_string(pageHeight) + "]";
    page.resources = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
    page.content = "0.85 g 110 42 90 25 re f\n"
                   "BT /F1 6 Tf 0 g 10 92 Td (" +
                   spaced("Six-point: quick brown fox, jumps; 0123456789.") +
                   ") Tj ET\n"
                   "BT /F1 6 Tf 0.7 g 10 80 Td (" +
                   spaced("light grey: il1.,;'-jgy") +
                   ") Tj ET\n"
                   "BT /F1 6 Tf 0 g 114 52 Td (" +
                   spaced("on a tint") +
                   ") Tj ET\n"
                   "0 G 0.1 w 10 30 m 200 30 l 10 42 m 200 42 l 10 67 m 200 67 l S\n"
                   "0 w 10 30 m 10 67 l 110 30 m 110 67 l 200 30 m 200 67 l 10 20 m 200 20 l S\n";
    fixture::writeDocument(path, {page});
}

struct Box
{
    double x0, y0, x1, y1; // points, y down from the top, as pdftotext gives them
    std::string glyph;
};

std::vector<Box> glyphBoxes(const fs::path &pdf)
{
    const pdftools::CommandResult result =
        pdftools::run("pdftotext -bbox " + pdftools::shellQuoted(pdf.string()) + " -");
    std::vector<Box> boxes;
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(result.output.begin(), result.output.end(), word); it != std::sregex_iterator();
         ++it)
        boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    return boxes;
}

// A one-bit picture as pdfimages writes it: a binary PBM, 1 for black.
struct Bitmap
{
    int width = 0, height = 0;
    std::vector<unsigned char> rows;
    bool black(int x, int y) const
    {
        const int rowBytes = (width + 7) / 8;
        return (rows[std::size_t(y * rowBytes + x / 8)] >> (7 - x % 8)) & 1;
    }
};

Bitmap onlyBitmap(const fs::path &pdf, const fs::path &folder)
{
    pdftools::run("pdfimages " + pdftools::shellQuoted(pdf.string()) + " " +
                  pdftools::shellQuoted((folder / "image").string()));
    std::ifstream file(folder / "image-000.pbm", std::ios::binary);
    std::string magic;
    Bitmap bitmap;
    file >> magic >> bitmap.width >> bitmap.height;
    file.get();
    bitmap.rows.assign(std::istreambuf_iterator<char>(file), {});
    if (magic != "P4" || bitmap.rows.size() != std::size_t((bitmap.width + 7) / 8 * bitmap.height))
        throw std::runtime_error("pdfimages gave no one-bit picture");
    return bitmap;
}

int luminance(const Rgb &pixel)
{
    return (299 * pixel.red + 587 * pixel.green + 114 * pixel.blue + 500) / 1000;
}

fs::path flattened(const fs::path &source, const fs::path &folder, const std::string &name, ColourMode mode,
                   int resolution)
{
    const fs::path output = folder / (name + ".pdf");
    PDFRasterizer::rebuild(source, output, OutputSettings{resolution, 80, mode, PageSelection()}, {},
                           [] { return false; });
    EXPECT_EQ(pdftools::qpdfCheck(output).exitCode, 0) << name;
    return output;
}

} // namespace

TEST(ColourModeOutput, BlackAndWhiteKeepsEveryGlyphAndHairline)
{
    TestFolder folder;
    writeTextAndHairlines(folder / "in.pdf");
    fs::create_directories(folder / "b");
    fs::create_directories(folder / "c");
    const Bitmap bits =
        onlyBitmap(flattened(folder / "in.pdf", folder.path(), "bw", ColourMode::blackAndWhite, 150), folder / "b");
    ASSERT_EQ(bits.width, int(std::ceil(pageWidth * scale)));
    // The colour page at the same resolution, the reference of where ink is.
    const std::vector<JPEGImage> colour =
        pagePictures(flattened(folder / "in.pdf", folder.path(), "colour", ColourMode::colour, dpi), folder / "c");
    ASSERT_EQ(colour.size(), 1u);
    ASSERT_EQ(colour[0].width(), bits.width);

    const std::vector<Box> boxes = glyphBoxes(folder / "in.pdf");
    ASSERT_GE(boxes.size(), 50u);
    for (const Box &box : boxes) {
        SCOPED_TRACE("glyph '" + box.glyph + "' at " + std::to_string(box.x0) + ", " + std::to_string(box.y0));
        const int x0 = int(box.x0 * scale), x1 = int(std::ceil(box.x1 * scale));
        const int y0 = int(box.y0 * scale), y1 = int(std::ceil(box.y1 * scale));
        // Inked: clearly darker than the glyph's background, paper or tint, in colour.
        int background = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                background = std::max(background, luminance(colour[0].pixel(x, y)));
        }
        int ink = 0, inked = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                ink += bits.black(x, y);
                inked += luminance(colour[0].pixel(x, y)) < background - 40;
            }
        }
        EXPECT_GT(ink, 0);
        // Strokes keep their body, not a pixel here and there.
        EXPECT_GE(ink * 2, inked) << ink << " black of " << inked << " inked";
    }

    for (const Line &line : tableLines) {
        SCOPED_TRACE("line from " + std::to_string(line.x0) + ", " + std::to_string(line.y0));
        const bool horizontal = line.y0 == line.y1;
        const int across = int((horizontal ? pageHeight - line.y0 : line.x0) * scale);
        const int from =
            int(std::min(horizontal ? line.x0 : pageHeight - line.y1, horizontal ? line.x1 : pageHeight - line.y0) *
                scale) +
            2;
        const int to =
            int(std::max(horizontal ? line.x0 : pageHeight - line.y1, horizontal ? line.x1 : pageHeight - line.y0) *
                scale) -
            2;
        int gaps = 0;
        for (int along = from; along <= to; ++along) {
            bool black = false;
            for (int offset = -2; offset <= 2 && !black; ++offset)
                black = horizontal ? bits.black(along, across + offset) : bits.black(across + offset, along);
            gaps += !black;
        }
        EXPECT_EQ(gaps, 0);
    }

    // The tint behind "on a tint", right of its text, is paper again.
    int tinted = 0, blackInTint = 0;
    for (int y = int((pageHeight - 64) * scale); y < int((pageHeight - 45) * scale); ++y) {
        for (int x = int(160 * scale); x < int(196 * scale); ++x) {
            ++tinted;
            blackInTint += bits.black(x, y);
        }
    }
    EXPECT_LT(blackInTint * 100, tinted);
}

TEST(ColourModeOutput, GreyHoldsTheColourPagesLuminance)
{
    TestFolder folder;
    fixture::Page page;
    page.mediaBox = "[0 0 216 108]";
    page.content = "1 0 0 rg 0 0 54 108 re f 0 0.6 0 rg 54 0 54 108 re f 0.1 0.2 0.9 rg 108 0 54 108 re f\n"
                   "1 0.9 0.2 rg 162 0 54 54 re f 0.5 0.2 0.6 rg 162 54 54 54 re f\n"
                   "1 1 1 rg 20 20 m 200 90 l 30 90 l f 0 0 0 RG 3 w 10 10 m 206 98 l S\n";
    fixture::writeDocument(folder / "in.pdf", {page});
    fs::create_directories(folder / "c");
    const std::vector<JPEGImage> colour =
        pagePictures(flattened(folder / "in.pdf", folder.path(), "colour", ColourMode::colour, 150), folder / "c");
    const fs::path greyOutput = flattened(folder / "in.pdf", folder.path(), "grey", ColourMode::grey, 150);
    const std::vector<pdftools::ImageEntry> entries = pdftools::images(greyOutput);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].colour, "gray");
    EXPECT_EQ(entries[0].encoding, "jpeg");
    fs::create_directories(folder / "g");
    const std::vector<JPEGImage> grey = pagePictures(greyOutput, folder / "g");
    ASSERT_EQ(colour.size(), 1u);
    ASSERT_EQ(grey.size(), 1u);
    ASSERT_EQ(grey[0].width(), colour[0].width());
    ASSERT_EQ(grey[0].height(), colour[0].height());

    // The same luminance, but where 4:2:0 colour spreads a colour's chroma over its neighbour's
    // edge pixels: a few pixels along each boundary between colours.
    long long total = 0, far = 0;
    for (int y = 0; y < grey[0].height(); ++y) {
        for (int x = 0; x < grey[0].width(); ++x) {
            const int difference = std::abs(grey[0].pixel(x, y).red - luminance(colour[0].pixel(x, y)));
            total += difference;
            far += difference > 6;
        }
    }
    const double pixels = double(grey[0].width()) * grey[0].height();
    EXPECT_LE(double(total) / pixels, 1.0);
    EXPECT_LE(double(far) / pixels, 0.02) << far << " pixels more than 6 levels apart";
}
