/*
 * Checks and packs the words read on a page: it picks the bitmap that recognition runs on, checks
 * language names and word text, and turns a page's words into a words payload and back again.
 * payload() writes, field by field, what wordsFrom() reads, using RendererProtocol's writer and
 * reader. wordsFrom() gives up on the first field that fails, so a caller gets every word or none.
 */
#include "RecognisedWords.h"

#include "RendererProtocol.h"

#include <algorithm>

namespace pagrex::RecognisedWords {

namespace {

using RendererProtocol::PayloadReader;
using RendererProtocol::PayloadWriter;

bool isControl(char32_t c)
{
    // The decoded code point is tested, not a byte, so a C1 character written as two UTF-8 bytes
    // is refused too.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool inside(const Box &box, BitmapSize bitmap)
{
    // Boxes are half-open and must not be empty: with a width of 100, a box from x0 99 to x1 100
    // passes, but one from 100 to 100 does not.
    return box.x0 >= 0 && box.y0 >= 0 && box.x0 < box.x1 && box.y0 < box.y1 && box.x1 <= bitmap.width &&
           box.y1 <= bitmap.height;
}

} // namespace

std::optional<RecognitionBitmap> recognitionBitmap(double widthPoints, double heightPoints, int presetDpi)
{
    // The higher dpi is tried first, then the preset's own. A preset of 200 tries 300, then 200; a
    // preset of 400 tries 400 twice.
    for (const int dpi : {std::max(recognitionDpi, presetDpi), presetDpi}) {
        const std::optional<BitmapSize> size = pageBitmapSize(widthPoints, heightPoints, dpi);
        if (size && size->width <= largestRecognitionSide && size->height <= largestRecognitionSide)
            return RecognitionBitmap{*size, dpi};
    }
    return std::nullopt;
}

bool isLanguageName(std::string_view name)
{
    return !name.empty() && name.size() <= largestLanguageNameBytes &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

bool isWordText(std::string_view text)
{
    if (text.empty())
        return false;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int more = 0;
        char32_t c = 0;
        char32_t lowest = 0;
        // Lead bytes 0x80 to 0xC1 and 0xF5 up fall to the refusal: continuation bytes, overlong
        // two-byte forms, or values past 0x10FFFF.
        if (lead < 0x80) {
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, c = lead & 0x1F, lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, c = lead & 0x0F, lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, c = lead & 0x07, lowest = 0x10000;
        } else {
            return false;
        }
        // Since at < size, the subtraction cannot wrap. A three-byte lead on the last but one byte
        // leaves 1 < 2 and is refused.
        if (text.size() - at - 1 < std::size_t(more))
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[at + std::size_t(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        // lowest refuses overlong forms: E0 80 80 decodes to 0, which is below 0x800.
        if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || isControl(c))
            return false;
        at += std::size_t(more) + 1;
    }
    return true;
}

std::vector<unsigned char> payload(int index, const std::vector<Word> &words)
{
    PayloadWriter writer;
    writer.put(std::int32_t(index)).put(std::uint32_t(words.size()));
    for (const Word &word : words) {
        writer.put(word.box.x0).put(word.box.y0).put(word.box.x1).put(word.box.y1);
        writer.put(std::uint16_t(word.text.size()));
        writer.putText(word.text);
    }
    return writer.bytes();
}

std::optional<std::vector<Word>> wordsFrom(const std::vector<unsigned char> &payload, int index, BitmapSize bitmap)
{
    if (payload.size() > largestPayloadBytes)
        return std::nullopt;
    PayloadReader reader(payload);
    std::int32_t pageIndex = -1;
    std::uint32_t count = 0;
    // A count of 0 is refused, because serve() sends a words message only for a page that has
    // words.
    if (!reader.get(pageIndex) || !reader.get(count) || pageIndex != index || count == 0 || count > largestWordCount)
        return std::nullopt;
    std::vector<Word> words;
    for (std::uint32_t n = 0; n < count; ++n) {
        Word word;
        std::uint16_t length = 0;
        // The box is checked, and the length checked against its bound, before any text bytes are
        // copied.
        if (!reader.get(word.box.x0) || !reader.get(word.box.y0) || !reader.get(word.box.x1) ||
            !reader.get(word.box.y1) || !reader.get(length) || !inside(word.box, bitmap) || length > largestWordBytes ||
            !reader.getText(length, word.text) || !isWordText(word.text))
            return std::nullopt;
        words.push_back(std::move(word));
    }
    // Trailing bytes make the whole payload invalid.
    if (!reader.atEnd())
        return std::nullopt;
    return words;
}

} // namespace pagrex::RecognisedWords
