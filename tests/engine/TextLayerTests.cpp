// Searchable text: the words the renderer reads on a page's picture come back as invisible text
// over that picture, where the page shows them and in order, as poppler finds them; what the
// picture does not show never reaches the layer; and without recognition the output has no
// text at all. Every run goes through the real renderer, Tesseract and English data included.
#include "ErrorCapture.h"
#include "FileBatch.h"
#include "FixturePDF.h"
#include "PDFRasterizer.h"
#include "PDFTools.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using pagrex::OutputSettings;
using pagrex::QualityPreset;
using pagrex::TextRecognition;
namespace PDFRasterizer = pagrex::PDFRasterizer;
namespace fs = std::filesystem;

namespace {

const TextRecognition english{{"eng"}};

// A word as poppler places it, in points from the page's top-left corner.
struct PlacedWord
{
    std::string text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::vector<PlacedWord> placedWords(const fs::path &pdf)
{
    const pdftools::CommandResult result = pdftools::run("pdftotext -bbox " + pdftools::shellQuoted(pdf) + " -");
    static const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PlacedWord> words;
    for (std::sregex_iterator match(result.output.begin(), result.output.end(), word), end; match != end; ++match) {
        words.push_back({(*match)[5], std::stod((*match)[1]), std::stod((*match)[2]), std::stod((*match)[3]),
                         std::stod((*match)[4])});
    }
    return words;
}

// The page's text as pdftotext reads it, its words separated by single spaces.
std::string pageText(const fs::path &pdf)
{
    std::istringstream text(pdftools::run("pdftotext " + pdftools::shellQuoted(pdf) + " -").output);
    std::string word, words;
    while (text >> word)
        words += (words.empty() ? "" : " ") + word;
    return words;
}

// Helvetica, which MuPDF has built in: the picture does not depend on the fonts installed.
const std::string helvetica = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";

std::string line(int size, int x, int y, const std::string &text)
{
    return "BT /F1 " + std::to_string(size) + " Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text +
           ") Tj ET\n";
}

// Words in two sizes, in two lines.
fixture::Page knownWordsPage()
{
    fixture::Page page;
    page.content = line(36, 72, 650, "Quiet harbour lights") + line(12, 72, 600, "seven brown parcels arrived today");
    page.resources = helvetica;
    return page;
}

fs::path flattened(const fs::path &input, const std::string &name, const TextRecognition &recognition,
                   QualityPreset preset = QualityPreset::compact)
{
    const fs::path output = input.parent_path() / name;
    PDFRasterizer::rebuild(
        input, output, preset, {}, [] { return false; }, pagrex::defaultPageWorkers(), recognition);
    return output;
}

} // namespace

TEST(TextLayer, GivesTheWordsBackInOrderWhereThePageShowsThem)
{
    TestFolder folder;
    fixture::writeDocument(folder / "in.pdf", {knownWordsPage()});
    const std::vector<PlacedWord> source = placedWords(folder / "in.pdf");
    ASSERT_EQ(source.size(), 8u);

    // Pages are read at 300 dpi: drawn again for a compact picture, from the picture itself at high.
    for (const QualityPreset preset : {QualityPreset::compact, QualityPreset::high}) {
        SCOPED_TRACE(std::string(preset.rawValue()));
        const fs::path output = flattened(folder / "in.pdf", "searchable.pdf", english, preset);
        EXPECT_EQ(pdftools::qpdfCheck(output).exitCode, 0) << pdftools::qpdfCheck(output).output;
        EXPECT_EQ(pageText(output), "Quiet harbour lights seven brown parcels arrived today");
        const std::vector<PlacedWord> read = placedWords(output);
        ASSERT_EQ(read.size(), source.size());
        // The source's boxes run from its font's ascent to its descent; the ink read lies within.
        constexpr double slack = 1.5;
        for (std::size_t index = 0; index < read.size(); ++index) {
            SCOPED_TRACE(source[index].text);
            EXPECT_EQ(read[index].text, source[index].text);
            EXPECT_GE(read[index].x0, source[index].x0 - slack);
            EXPECT_GE(read[index].y0, source[index].y0 - slack);
            EXPECT_LE(read[index].x1, source[index].x1 + slack);
            EXPECT_LE(read[index].y1, source[index].y1 + slack);
            // And covers most of it: highlighting a found word marks the word.
            EXPECT_GT(read[index].x1 - read[index].x0, 0.8 * (source[index].x1 - source[index].x0));
        }
        // The estimate counts the layer.
        EXPECT_EQ(PDFRasterizer::estimateSize(
                      folder / "in.pdf", preset, {}, [] { return false; }, pagrex::defaultPageWorkers(), english),
                  std::int64_t(fs::file_size(output)));
        fs::remove(output);
    }

    EXPECT_EQ(pageText(flattened(folder / "in.pdf", "pictures.pdf", {})), "");
}

TEST(TextLayer, HoldsOnlyWhatThePictureShows)
{
    TestFolder folder;
    fixture::Page page;
    page.resources = helvetica;
    page.content = line(24, 72, 700, "Visible words only") +
                   // white on white
                   "1 1 1 rg\n" + line(24, 72, 600, "Secretwhite") + "0 0 0 rg\n" +
                   // clipped away
                   "q 0 0 1 1 re W n\n" + line(24, 72, 500, "Secretclipped") + "Q\n" +
                   // at size zero, and through a text matrix of zero
                   line(0, 72, 400, "Secretzero") + "BT /F1 24 Tf 0 0 0 0 72 350 Tm (Secretmatrix) Tj ET\n" +
                   // invisible in the source already
                   "BT 3 Tr /F1 24 Tf 72 300 Td (Secretinvisible) Tj ET\n" +
                   // under a picture of something else
                   line(24, 72, 200, "Secretcovered") + "0.2 0.4 0.8 rg 60 190 400 40 re f\n";
    fixture::writeDocument(folder / "in.pdf", {page});
    // The source holds them all as text.
    for (const char *hidden : {"Secretwhite", "Secretclipped", "Secretinvisible", "Secretcovered"})
        ASSERT_NE(pdftools::run("pdftotext " + pdftools::shellQuoted(folder / "in.pdf") + " -").output.find(hidden),
                  std::string::npos)
            << hidden;

    EXPECT_EQ(pageText(flattened(folder / "in.pdf", "out.pdf", english)), "Visible words only");
}

TEST(TextLayer, APageWithoutWordsIsWrittenAsWithoutRecognition)
{
    TestFolder folder;
    fixture::writeDocument(folder / "in.pdf", {fixture::filledPage("1 0 0"), fixture::filledPage("0 0 1")});
    const fs::path read = flattened(folder / "in.pdf", "read.pdf", TextRecognition{{"eng", "ita"}});
    EXPECT_EQ(readFile(read), readFile(flattened(folder / "in.pdf", "plain.pdf", {})));
}

TEST(TextLayer, ComesWithTheChosenPagesInBlackAndWhiteThroughABatch)
{
    // Each page names itself; the second file's renderer is started ahead of its turn.
    TestFolder folder;
    std::vector<fixture::Page> pages;
    for (const char *name : {"Alpha", "Bravo", "Charlie"}) {
        fixture::Page page;
        page.mediaBox = "[0 0 300 200]";
        page.content = line(36, 40, 90, name);
        page.resources = helvetica;
        pages.push_back(page);
    }
    const std::vector<fs::path> sources = {folder / "first.pdf", folder / "second.pdf"};
    for (const fs::path &source : sources)
        fixture::writeDocument(source, pages);
    OutputSettings settings = OutputSettings::from(QualityPreset::compact);
    settings.colourMode = pagrex::ColourMode::blackAndWhite;
    settings.pages = *pagrex::PageSelection::parse("2-");

    PDFRasterizer::FileBatch batch(sources, settings, 2, english);
    for (std::size_t index = 0; index < sources.size(); ++index) {
        const fs::path output = folder / ("out-" + std::to_string(index) + ".pdf");
        batch.rebuild(index, output, {}, [] { return false; });
        EXPECT_NE(readFile(output).find("/CCITTFaxDecode"), std::string::npos);
        for (const auto &[page, text] : {std::pair{1, "Bravo"}, std::pair{2, "Charlie"}}) {
            const std::string only = " -f " + std::to_string(page) + " -l " + std::to_string(page);
            EXPECT_EQ(pdftools::run("pdftotext" + only + " " + pdftools::shellQuoted(output) + " -").output,
                      std::string(text) + "\n\n\f")
                << "file " << index << ", page " << page;
        }
    }
}

TEST(TextLayer, RecognitionOpensNothingInTheSandbox)
{
    // The renderer is killed if it opens a file once sandboxed: the languages' data and
    // everything else Tesseract reads must already be in memory.
    TestFolder folder;
    fixture::writeDocument(folder / "in.pdf", {knownWordsPage()});
    const ScopedEnvironment opening("PAGREX_RENDER_TEST", "opening-kills");
    EXPECT_EQ(pageText(flattened(folder / "in.pdf", "out.pdf", TextRecognition{{"eng", "ita"}})),
              "Quiet harbour lights seven brown parcels arrived today");
}

TEST(TextLayer, LanguagesWithoutDataFailBeforeAnyWork)
{
    TestFolder source, output;
    fixture::writeDocument(source / "in.pdf", {knownWordsPage()});
    for (const char *language : {"xx_none", "../eng", "", "eng eng"}) {
        SCOPED_TRACE(language);
        EXPECT_THROW(PDFRasterizer::rebuild(
                         source / "in.pdf", output / "out.pdf", QualityPreset::compact, {}, [] { return false; }, 1,
                         TextRecognition{{"eng", language}}),
                     fs::filesystem_error);
        EXPECT_EQ(output.names(), std::vector<std::string>{});
    }
}

TEST(TextLayer, ReadingStopsWhenCancelledWithinAPage)
{
    // Not asked to stop before the first page, then asked while it is being read, which takes
    // far longer than the engine's 50 ms between questions: the run ends without that page.
    TestFolder source, output;
    fixture::writeDocument(source / "in.pdf", std::vector<fixture::Page>(3, knownWordsPage()));
    int written = -1, asked = 0;
    const auto progress = [&written](const pagrex::PDFProcessingProgress &report) { written = report.completedPages; };
    EXPECT_EQ(thrownError([&] {
                  PDFRasterizer::rebuild(
                      source / "in.pdf", output / "out.pdf", QualityPreset::compact, progress,
                      [&asked] { return ++asked > 1; }, 1, english);
              }),
              pagrex::PDFProcessingError(pagrex::PDFProcessingError::cancelled));
    EXPECT_EQ(written, 0);
    EXPECT_EQ(output.names(), std::vector<std::string>{});
}
