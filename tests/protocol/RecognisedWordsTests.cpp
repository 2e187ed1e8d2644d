// The recognised words' format: which text a word may hold, which bitmap both sides read the
// words on, and that what the renderer writes the engine reads back unchanged. The engine's
// refusal of every lie about words is shown through a lying renderer (LyingRendererTests).
#include "RecognisedWords.h"

#include <gtest/gtest.h>

namespace RecognisedWords = pagrex::RecognisedWords;

// Each row's text goes through isWordText and must be taken or refused as marked. Empty text, C0
// and C1 controls and DEL are refused. So is any byte run that is not the shortest UTF-8 form of a
// scalar value up to U+10FFFF.
TEST(RecognisedWords, WordTextIsWellFormedUTF8WithoutControlCharacters)
{
    struct Row
    {
        const char *name;
        std::string text;
        bool taken;
    };
    // The PDF string syntax row is taken: parentheses and backslashes are plain word text to this
    // check, which does not refuse them.
    const Row rows[] = {
        {"ASCII", "word", true},
        {"Latin with accents", "perché", true},
        {"Greek", "λόγος", true},
        {"CJK", "文字", true},
        {"beyond the BMP", "\xF0\x9D\x90\x80", true},
        {"the highest scalar value", "\xF4\x8F\xBF\xBF", true},
        {"PDF string syntax", "a)Tj(b\\", true},
        {"empty", "", false},
        {"a space is no control", "two words", true},
        {"a tab", "a\tb", false},
        {"a NUL", std::string("a\0b", 3), false},
        {"DEL", "a\x7F", false},
        {"a C1 control (U+0085)", "a\xC2\x85", false},
        {"an overlong '/'", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a lone continuation byte", "\x80", false},
        {"a sequence cut short", "a\xE2\x82", false},
        {"a lead byte without its continuation",
         "\xC3"
         "a",
         false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(RecognisedWords::isWordText(row.text), row.taken) << row.name;
}

TEST(RecognisedWords, LanguageNamesAreTesseractsOwn)
{
    for (const char *name : {"eng", "ita", "chi_sim", "deu_latf", "Latin"})
        EXPECT_TRUE(RecognisedWords::isLanguageName(name)) << name;
    // Among the refused names: empty, any '/', '+', '.' or space, and a name of 33 characters.
    for (const char *name :
         {"", "../eng", "eng+ita", "script/Latin", "eng.traineddata", "a b", "abcdefghijklmnopqrstuvwxyz0123456"})
        EXPECT_FALSE(RecognisedWords::isLanguageName(name)) << name;
}

TEST(RecognisedWords, PagesAreReadAt300DpiOrThePresetsResolutionWithinTheLimits)
{
    struct Row
    {
        const char *name;
        double width, height;
        int presetDpi;
        std::optional<int> dpi; // nothing: the page is written without words
    };
    // Letter is 612 x 792 points, so it is read at 300 dpi whatever its preset. The 2000-point
    // poster would be about 8333 pixels a side at 300 dpi but about 4167 at its preset's 150, so
    // it is read at 150. The strip is still about 41,667 pixels long at 150, so it gets no bitmap.
    const Row rows[] = {
        {"Letter at compact", 612, 792, 150, 300},
        {"Letter at high", 612, 792, 300, 300},
        {"a poster over the pixel limit at 300 dpi but not at 150", 2000, 2000, 150, 150},
        {"a strip longer than the recogniser takes", 20000, 10, 150, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto bitmap = RecognisedWords::recognitionBitmap(row.width, row.height, row.presetDpi);
        // Both sides must agree on whether there is a bitmap before either one is dereferenced.
        ASSERT_EQ(bitmap.has_value(), row.dpi.has_value());
        if (!bitmap)
            continue;
        EXPECT_EQ(bitmap->dpi, *row.dpi);
        // The size is the one pageBitmapSize gives at the chosen dpi, so renderer and engine
        // derive the same bitmap from the page alone.
        EXPECT_EQ(bitmap->size, pagrex::pageBitmapSize(row.width, row.height, *row.dpi));
    }
}

TEST(RecognisedWords, WhatTheRendererWritesTheEngineReadsBack)
{
    const pagrex::BitmapSize bitmap{2550, 3301};
    // The third word's text is largestWordBytes long and its box spans the whole bitmap, so both
    // bounds are reached and still read back.
    const std::vector<RecognisedWords::Word> words = {
        {{0, 0, 1, 1}, "a"},
        {{100, 200, 400, 260}, "perché"},
        {{0, 0, bitmap.width, bitmap.height}, std::string(RecognisedWords::largestWordBytes, 'w')},
    };
    EXPECT_EQ(RecognisedWords::wordsFrom(RecognisedWords::payload(4, words), 4, bitmap), words);
    // The same payload is refused as a whole, not trimmed, if it is read with another first
    // argument or against a bitmap one pixel narrower than the third word's box.
    EXPECT_EQ(RecognisedWords::wordsFrom(RecognisedWords::payload(4, words), 5, bitmap), std::nullopt);
    EXPECT_EQ(RecognisedWords::wordsFrom(RecognisedWords::payload(4, words), 4, {2549, 3301}), std::nullopt);
}
