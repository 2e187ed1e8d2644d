/*
 * Picks the output path for a source. The suffix is trimmed of Unicode white space, loses a
 * trailing .pdf in any case, and is refused when empty or holding a slash or colon. The name is
 * the source's stem, the suffix and .pdf in the source's folder, numbered until free.
 */
#include "PDFRasterizer.h"

#include "FileOperations.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

namespace pagrex::PDFRasterizer {

namespace {

// Unicode white space and line breaks (categories Zs, Zl, Zp, plus the C0 breaks and NEL).
bool isWhitespaceOrNewline(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Length in bytes of the UTF-8 sequence that starts with lead, or 1 for a stray byte.
std::size_t sequenceLength(unsigned char lead)
{
    // Leads F0 to F4 start four bytes, E0 to EF three and C2 to DF two; continuation bytes, C0, C1
    // and F5 to FF count alone.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

char32_t decodeAt(const std::string &text, std::size_t start, std::size_t length)
{
    // A lone byte, or a sequence cut short by the text's end, is taken as that byte's value.
    if (length == 1 || start + length > text.size())
        return static_cast<unsigned char>(text[start]);
    // The lead keeps its low 7 minus length bits, 0x0F for a three-byte lead; each continuation
    // byte then adds six bits.
    char32_t c = static_cast<unsigned char>(text[start]) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[start + i]) & 0x3F);
    return c;
}

std::string trimmedWhitespaceAndNewlines(const std::string &text)
{
    std::size_t begin = 0;
    std::size_t end = 0; // one past the last character that is not white space
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (!isWhitespaceOrNewline(decodeAt(text, i, length))) {
            // begin is fixed at the first character that is not white space, while end moves on
            // with each one, so white space inside stays.
            if (end == 0)
                begin = i;
            end = i + length;
        }
        i += length;
    }
    return end == 0 ? std::string() : text.substr(begin, end - begin);
}

bool endsWithPDFExtensionInAnyCase(const std::string &text)
{
    if (text.size() < 4)
        return false;
    std::string ending = text.substr(text.size() - 4);
    for (char &c : ending) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return ending == ".pdf";
}

} // namespace

fs::path availableOutputURL(const fs::path &sourcePath, std::string_view suffix)
{
    std::string cleanSuffix = trimmedWhitespaceAndNewlines(std::string(suffix));
    if (endsWithPDFExtensionInAnyCase(cleanSuffix))
        cleanSuffix.resize(cleanSuffix.size() - 4);
    // The check runs after trimming and removing .pdf, so a suffix of only spaces or only ".PDF"
    // counts as empty.
    if (cleanSuffix.empty() || cleanSuffix.find_first_of("/:") != std::string::npos)
        throw PDFProcessingError(PDFProcessingError::unsafeSuffix);

    const fs::path first = sourcePath.parent_path() / (sourcePath.stem().string() + cleanSuffix + ".pdf");
    fs::path candidate = first;
    // Numbering starts at 2: "a-x.pdf", then "a-x-2.pdf"; a dangling link also counts as taken.
    for (long long n = 2; FileOperations::itemExists(candidate); ++n)
        candidate = FileOperations::numberedName(first, n);
    return candidate;
}

} // namespace pagrex::PDFRasterizer
