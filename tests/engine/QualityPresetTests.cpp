/*
 * Checks each quality preset's raw text, id, resolution and JPEG quality against one table, checks
 * that allCases lists the presets in that table's order, and checks that fromRawValue accepts only
 * the exact lowercase raw texts.
 */
#include "QualityPreset.h"

#include <gtest/gtest.h>

using pagrex::QualityPreset;

namespace {

struct PresetRow
{
    QualityPreset preset;
    const char *rawValue;
    int dpi;
    double jpegQuality;
};

const PresetRow presetTable[] = {
    {QualityPreset::high, "high", 300, 0.92},
    {QualityPreset::balanced, "balanced", 200, 0.80},
    {QualityPreset::compact, "compact", 150, 0.65},
};

} // namespace

TEST(QualityPreset, ValuesOfEachCase)
{
    for (const PresetRow &row : presetTable) {
        SCOPED_TRACE(row.rawValue);
        EXPECT_EQ(row.preset.rawValue(), row.rawValue);
        EXPECT_EQ(row.preset.id(), row.rawValue);
        EXPECT_EQ(row.preset.dpi(), row.dpi);
        EXPECT_DOUBLE_EQ(row.preset.jpegCompressionQuality(), row.jpegQuality);
        // Round trip: parsing each preset's raw text must give back that same preset.
        EXPECT_EQ(QualityPreset::fromRawValue(row.rawValue), row.preset);
    }
}

TEST(QualityPreset, AllCasesInOfferedOrder)
{
    const auto all = QualityPreset::allCases();
    ASSERT_EQ(all.size(), std::size(presetTable));
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], presetTable[i].preset);
}

TEST(QualityPreset, FromRawValueRefusesOtherTexts)
{
    // Case changes, leading or trailing spaces, the empty text and names that match no preset must
    // all give an empty result.
    for (const char *text : {"High", "HIGH", "Compact", "", " high", "high ", "medium", "low"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(QualityPreset::fromRawValue(text).has_value());
    }
}
