// What a flattening is asked for beyond a preset: page ranges as people type them, the pages
// they choose of a document, and the settings a preset stands for.
#include "OutputSettings.h"

#include <gtest/gtest.h>

using pagrex::ColourMode;
using pagrex::OutputSettings;
using pagrex::PageSelection;
using pagrex::QualityPreset;
using Range = PageSelection::Range;

namespace {

// toEnd marks an open range typed as "10-", running to the last page of whatever document it
// meets.
constexpr int toEnd = PageSelection::toEnd;

struct ParseRow
{
    const char *text;
    std::optional<std::vector<Range>> ranges; // nothing: refused
};

// Parsing sorts the ranges and merges any that overlap or touch, so "1-2,3" becomes 1 to 3.
// "5-,1-9" becomes 1 to the end because 1-9 reaches past 5. Pages run from 1 to 100000. Any space,
// sign, empty item, missing start, letter or reversed range is refused.
const ParseRow parseRows[] = {
    {"1-3,7,10-", std::vector<Range>{{1, 3}, {7, 7}, {10, toEnd}}},
    {"7", std::vector<Range>{{7, 7}}},
    {"3,1", std::vector<Range>{{1, 1}, {3, 3}}},
    {"2-5,4-8", std::vector<Range>{{2, 8}}},
    {"1-2,3", std::vector<Range>{{1, 3}}},
    {"5-,1-9", std::vector<Range>{{1, toEnd}}},
    {"4,4", std::vector<Range>{{4, 4}}},
    {"1-", std::vector<Range>{{1, toEnd}}},
    {"100000", std::vector<Range>{{100000, 100000}}},
    {"", std::nullopt},
    {"0", std::nullopt},
    {"100001", std::nullopt},
    {"99999999999", std::nullopt},
    {"3-1", std::nullopt},
    {"-3", std::nullopt},
    {"1,,2", std::nullopt},
    {"1,", std::nullopt},
    {",1", std::nullopt},
    {"1-2-3", std::nullopt},
    {" 1", std::nullopt},
    {"1 ,2", std::nullopt},
    {"+1", std::nullopt},
    {"a", std::nullopt},
    {"1-b", std::nullopt},
};

struct IndicesRow
{
    const char *text;
    int pageCount;
    std::optional<std::vector<int>> indices; // nothing: a page beyond the document
};

// indicesIn gives zero-based indices, so "1-3,7,10-" on 12 pages is 0,1,2 then 6 then 9,10,11. An
// open range must start inside the document: "10-" on 10 pages gives index 9, while "11-" is
// refused. A closed range must end inside it, so "4-8" on 5 pages is refused.
const IndicesRow indicesRows[] = {
    {"1-3,7,10-", 12, std::vector<int>{0, 1, 2, 6, 9, 10, 11}},
    {"10-", 10, std::vector<int>{9}},
    {"3,1", 3, std::vector<int>{0, 2}},
    {"1-", 1, std::vector<int>{0}},
    {"11-", 10, std::nullopt},
    {"4-8", 5, std::nullopt},
    {"2,6", 5, std::nullopt},
};

} // namespace

TEST(PageSelection, ReadsRangesAsTypedIntoSortedDisjointRanges)
{
    for (const ParseRow &row : parseRows) {
        SCOPED_TRACE(row.text);
        const std::optional<PageSelection> selection = PageSelection::parse(row.text);
        // ASSERT rather than EXPECT, because the dereference of row.ranges below needs both sides
        // to agree on having a value.
        ASSERT_EQ(selection.has_value(), row.ranges.has_value());
        if (selection) {
            EXPECT_EQ(selection->ranges(), *row.ranges);
        }
    }
}

TEST(PageSelection, ChoosesPagesInSourceOrderOrRefusesPagesBeyondTheDocument)
{
    for (const IndicesRow &row : indicesRows) {
        SCOPED_TRACE(row.text);
        // Every text in indicesRows parses, so parse always holds a value here.
        EXPECT_EQ(PageSelection::parse(row.text)->indicesIn(row.pageCount), row.indices);
    }
    // A default selection stands for every page of the document.
    EXPECT_EQ(PageSelection().indicesIn(3), (std::vector<int>{0, 1, 2}));
}

// pageNumberAt maps a position among the chosen pages to its one-based page number without knowing
// the page count. With "2-3,7,10-", position 3 is page 10 and the open range keeps counting to 12.
// A default selection gives position plus one (4 gives 5), and a position past a closed selection
// gives 0.
TEST(PageSelection, NumbersTheChosenPagesWithoutTheDocument)
{
    const PageSelection selection = *PageSelection::parse("2-3,7,10-");
    const std::vector<int> expected = {2, 3, 7, 10, 11, 12};
    for (int position = 0; position < int(expected.size()); ++position)
        EXPECT_EQ(selection.pageNumberAt(position), expected[std::size_t(position)]) << position;
    EXPECT_EQ(PageSelection().pageNumberAt(4), 5);
    EXPECT_EQ(PageSelection::parse("4")->pageNumberAt(1), 0);
}

// fromRanges accepts only what parse could return: sorted ranges at least one page apart, each
// within 1 to 100000 with its start no later than its end. An empty list is accepted, and nothing
// may follow an open range.
TEST(PageSelection, TakesOnlyRangesAsItWouldGiveThem)
{
    EXPECT_TRUE(PageSelection::fromRanges({{1, 3}, {5, toEnd}}));
    EXPECT_TRUE(PageSelection::fromRanges({}));
    EXPECT_FALSE(PageSelection::fromRanges({{1, 3}, {4, 6}})); // touching: one range
    EXPECT_FALSE(PageSelection::fromRanges({{5, 6}, {1, 2}}));
    EXPECT_FALSE(PageSelection::fromRanges({{0, 2}}));
    EXPECT_FALSE(PageSelection::fromRanges({{3, 2}}));
    EXPECT_FALSE(PageSelection::fromRanges({{1, 100001}}));
    EXPECT_FALSE(PageSelection::fromRanges({{1, toEnd}, {toEnd, toEnd}}));
}

// Each preset maps to a fixed dpi and JPEG quality, in colour with every page selected; for
// example, balanced is 200 dpi at quality 80. In colour, renderDpi equals the dpi.
TEST(OutputSettings, APresetStandsForItsResolutionAndQualityInColourOnEveryPage)
{
    const struct
    {
        QualityPreset preset;
        int dpi;
        int jpegQuality;
    } rows[] = {{QualityPreset::high, 300, 92}, {QualityPreset::balanced, 200, 80}, {QualityPreset::compact, 150, 65}};
    for (const auto &row : rows) {
        const OutputSettings settings = OutputSettings::from(row.preset);
        EXPECT_EQ(settings, (OutputSettings{row.dpi, row.jpegQuality, ColourMode::colour, PageSelection()}));
        EXPECT_EQ(settings.renderDpi(), row.dpi);
        EXPECT_TRUE(settings.isValid());
    }
}

// In black and white, renderDpi is the larger of the chosen dpi and 300, so 72 draws at 300 and
// 450 stays 450. Grey keeps the chosen dpi.
TEST(OutputSettings, BlackAndWhiteIsDrawnAtThreeHundredDpiOrMore)
{
    for (const auto &[dpi, drawn] : {std::pair{72, 300}, {299, 300}, {300, 300}, {450, 450}}) {
        const OutputSettings settings{dpi, 80, ColourMode::blackAndWhite, PageSelection()};
        EXPECT_EQ(settings.renderDpi(), drawn) << dpi;
    }
    EXPECT_EQ((OutputSettings{150, 80, ColourMode::grey, PageSelection()}).renderDpi(), 150);
}

// isValid holds dpi from 72 to 600 and quality from 1 to 100, with both ends included.
TEST(OutputSettings, HoldsResolutionAndQualityWithinTheirLimits)
{
    for (const auto &[dpi, quality, valid] : {std::tuple{72, 1, true},
                                              {600, 100, true},
                                              {71, 50, false},
                                              {601, 50, false},
                                              {300, 0, false},
                                              {300, 101, false}}) {
        EXPECT_EQ((OutputSettings{dpi, quality, ColourMode::colour, PageSelection()}).isValid(), valid)
            << dpi << " " << quality;
    }
}

TEST(ColourMode, RawValuesAsTheCommandLineAndTheSettingsSpellThem)
{
    // rawValue and colourModeFromRawValue round-trip each mode. The spelling must match exactly,
    // so "gray" and a capitalised "Colour" give no mode.
    for (const auto &[mode, raw] :
         {std::pair{ColourMode::colour, "colour"}, {ColourMode::grey, "grey"}, {ColourMode::blackAndWhite, "bw"}}) {
        EXPECT_EQ(pagrex::rawValue(mode), raw);
        EXPECT_EQ(pagrex::colourModeFromRawValue(raw), mode);
    }
    EXPECT_EQ(pagrex::colourModeFromRawValue("gray"), std::nullopt);
    EXPECT_EQ(pagrex::colourModeFromRawValue("Colour"), std::nullopt);
}
