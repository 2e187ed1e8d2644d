#pragma once

#include "PageLimits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words the renderer reads from a page's picture, as it sends them and as the engine takes
// them back. They are recognised on a grey bitmap of their own, drawn at recognitionDpi (or the
// picture's resolution when higher) whatever picture the settings write, and their boxes are in
// that bitmap's pixels, from its top-left corner.
namespace pagrex::RecognisedWords {

// Text is read well from 300 dpi up; fewer pixels lose small print.
inline constexpr int recognitionDpi = 300;
// Beyond what a page of the smallest print holds (some 3,000 words on A4 in 6-point type),
// so that a count nobody checks is not memory at a renderer's command.
inline constexpr std::uint32_t largestWordCount = 20'000;
// Bytes of one word's UTF-8 text: a hundred characters of any script.
inline constexpr std::uint32_t largestWordBytes = 400;
// The most languages a run reads in at once, and the bytes of one language's data: the largest
// models Tesseract's project publishes are under 100 MB.
inline constexpr std::uint32_t largestLanguageCount = 8;
inline constexpr std::uint64_t largestLanguageBytes = std::uint64_t(128) << 20;
// The longest language name (Tesseract's: "eng", "chi_sim", "script/Latin" is not taken).
inline constexpr std::uint32_t largestLanguageNameBytes = 32;

// A box in pixels of the recognition bitmap, x0 < x1 <= width, y0 < y1 <= height.
struct Box
{
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const Box &, const Box &) = default;
};

struct Word
{
    Box box;
    std::string text; // UTF-8, no control characters, at most largestWordBytes
    friend bool operator==(const Word &, const Word &) = default;
};

// The bitmap a page of width x height points is read on, with its picture's dpi: at
// recognitionDpi or the picture's, whichever is higher, or at the picture's when that would be
// over the page limits (the picture itself is within them). Nothing when a side is longer than
// the recogniser takes (largestRecognitionSide): such a page is written without words.
inline constexpr int largestRecognitionSide = 32'000;
struct RecognitionBitmap
{
    BitmapSize size;
    int dpi = 0;
};
std::optional<RecognitionBitmap> recognitionBitmap(double widthPoints, double heightPoints, int presetDpi);

// A language name as Tesseract names its data: letters, digits and '_', 1 to
// largestLanguageNameBytes of them.
bool isLanguageName(std::string_view name);

// Whether text is well-formed UTF-8 (shortest forms, scalar values only) without control
// characters (C0, DEL, C1), and not empty.
bool isWordText(std::string_view text);

// A words message's payload: the page's index (int32), the word count (uint32), then each word:
// its box (four int32), its text's length (uint16) and bytes.
std::vector<unsigned char> payload(int index, const std::vector<Word> &words);
// The words of a payload for page index whose recognition bitmap has this size; nothing unless
// it is exactly such a payload, with between 1 and largestWordCount words, each with a box
// inside the bitmap and text that isWordText() within largestWordBytes.
std::optional<std::vector<Word>> wordsFrom(const std::vector<unsigned char> &payload, int index, BitmapSize bitmap);
// The longest payload wordsFrom() takes.
inline constexpr std::uint64_t largestPayloadBytes = 8 + std::uint64_t(largestWordCount) * (16 + 2 + largestWordBytes);
// The most words bytes the engine takes for one document: 1 GiB, some fifty million words of
// ordinary length, a thousand times a long book's; each is written over its page, so that
// otherwise a hostile file could have the renderer fill the disk with text.
inline constexpr std::uint64_t largestDocumentPayloadBytes = std::uint64_t(1) << 30;

} // namespace pagrex::RecognisedWords
