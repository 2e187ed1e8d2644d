#include "TextLayer.h"

#include "GlyphlessFont.h"

#include <array>
#include <charconv>

namespace pagrex::TextLayer {

namespace {

// The font's metrics in thousandths of the font size: every glyph half an em wide, and a line
// from 0.2 below the baseline to 0.8 above it, so that a word set at its box's height with its
// baseline a fifth of the way up fills the box.
constexpr double glyphWidth = 0.5;
constexpr double descent = 0.2;

// A coordinate or scale in content: two decimals, without locale or exponent.
std::string number(double value)
{
    std::array<char, 32> buffer;
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(buffer.data(), end) : "0";
}

void appendHex(std::string &out, char16_t unit)
{
    constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(unit >> shift) & 0xF];
}

// The word's UTF-16 code units: its text is well-formed UTF-8 (RecognisedWords::isWordText).
std::u16string codeUnits(const std::string &text)
{
    std::u16string units;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = more == 0 ? lead : lead & (0x3F >> more);
        for (int k = 1; k <= more; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[at + std::size_t(k)]) & 0x3F);
        units += c > 0xFFFF ? u'\uFFFD' : char16_t(c);
        at += std::size_t(more) + 1;
    }
    return units;
}

std::string stream(const std::string &dictionary, std::string_view bytes)
{
    return "<< " + dictionary + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + std::string(bytes) +
           "\nendstream\n";
}

} // namespace

std::string content(const std::vector<RecognisedWords::Word> &words, BitmapSize bitmap, double width, double height)
{
    if (words.empty())
        return {};
    const double xScale = width / bitmap.width;
    const double yScale = height / bitmap.height;
    std::string out = "BT 3 Tr\n";
    for (std::size_t index = 0; index < words.size(); ++index) {
        const RecognisedWords::Word &word = words[index];
        const std::u16string units = codeUnits(word.text);
        const double size = (word.box.y1 - word.box.y0) * yScale;
        const double wordWidth = (word.box.x1 - word.box.x0) * xScale;
        const double stretch = 100 * wordWidth / (glyphWidth * size * double(units.size()));
        out += "/" + std::string(fontName) + " " + number(size) + " Tf " + number(stretch) + " Tz 1 0 0 1 " +
               number(word.box.x0 * xScale) + " " + number(height - word.box.y1 * yScale + descent * size) + " Tm <";
        for (const char16_t unit : units)
            appendHex(out, unit);
        out += "> Tj\n";
        // A space over the gap to the next word of the line (the words of a line share their
        // box's height): without it, text extraction runs close words together.
        if (index + 1 < words.size()) {
            const RecognisedWords::Box &next = words[index + 1].box;
            const double gap = (next.x0 - word.box.x1) * xScale;
            if (next.y0 == word.box.y0 && next.y1 == word.box.y1 && gap > 0)
                out += number(100 * gap / (glyphWidth * size)) + " Tz 1 0 0 1 " + number(word.box.x1 * xScale) + " " +
                       number(height - word.box.y1 * yScale + descent * size) + " Tm <0020> Tj\n";
        }
    }
    return out + "ET\n";
}

std::vector<std::string> fontObjects(int first)
{
    const auto reference = [first](int offset) { return std::to_string(first + offset) + " 0 R"; };
    // Each two-byte code is its own UTF-16 code unit; surrogates never occur.
    const std::string toUnicode = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                  "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                                  "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                                  "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                                  "2 beginbfrange <0000> <D7FF> <0000> <E000> <FFFF> <E000> endbfrange\n"
                                  "endcmap CMapName currentdict /CMap defineresource pop end end\n";
    return {
        "<< /Type /Font /Subtype /Type0 /BaseFont /GlyphLessFont /Encoding /Identity-H /DescendantFonts [" +
            reference(1) + "] /ToUnicode " + reference(4) + " >>\n",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /GlyphLessFont /CIDSystemInfo << /Registry (Adobe) "
        "/Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
            reference(2) + " /DW 500 /CIDToGIDMap /Identity >>\n",
        "<< /Type /FontDescriptor /FontName /GlyphLessFont /Flags 4 /FontBBox [0 -200 500 800] /ItalicAngle 0 "
        "/Ascent 800 /Descent -200 /CapHeight 800 /StemV 80 /FontFile2 " +
            reference(3) + " >>\n",
        stream("/Length1 " + std::to_string(glyphlessFont.size()), glyphlessFont),
        stream("", toUnicode),
    };
}

} // namespace pagrex::TextLayer
