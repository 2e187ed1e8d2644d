/*
 * Streams a PDF to a duplicated descriptor one image page at a time, or only counts its bytes.
 * Every byte goes through write, which advances m_offset whether or not a file is open.
 * beginObject records that offset and hands out the next object number, so a counter and a real
 * writer number and place everything alike. The constructor reserves numbers 1 to 3, and each add
 * call writes its image, content stream and page at once, plus the text font's objects the first
 * time a page has text. finish must come last: it writes the page tree, information and catalog
 * into the reserved slots, then a table or a stream of cross-references.
 */
#include "PDFStreamWriter.h"

#include "TextLayer.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pagrex {

namespace {

// Objects 1 to 3 are written last but numbered first, so pages can point at the page tree.
constexpr int catalogObject = 1;
constexpr int pageTreeObject = 2;
constexpr int infoObject = 3;
// The first number beginObject hands out, since the constructor fills slots 0 to 2 of
// m_objectOffsets for the three objects above.
constexpr int firstPageObject = 4;

// A PDF number: the shortest fixed notation (PDF has no exponents) that reads back as the
// same single-precision value, without locale. Four decimals would turn a page 0.00004 units
// wide into an empty one; at most 47 characters, for the smallest positive float.
std::string number(double value)
{
    std::array<char, 64> buffer;
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), float(value), std::chars_format::fixed);
    // On failure the string is built empty, which the next line turns into 0; a negative zero also
    // becomes plain 0. The double is narrowed to float first, so 612.0 gives 612 and 0.1 gives
    // 0.1.
    std::string text(buffer.data(), error == std::errc() ? end : buffer.data());
    return text == "-0" || text.empty() ? "0" : text;
}

// A cross-reference stream field: the value's low `width` bytes, most significant first.
void appendBigEndian(std::string &out, std::uint64_t value, int width)
{
    // The shift starts at the top byte and steps down by 8: width 2 and 65535 emit 0xFF, 0xFF, and
    // width 8 starts at bit 56.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// A PDF literal string, with the characters that need it escaped.
std::string literal(std::string_view text)
{
    std::string out = "(";
    for (char c : text) {
        // Only parentheses and backslash are escaped; every other byte goes in as it is.
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

} // namespace

std::unique_ptr<PDFStreamWriter> PDFStreamWriter::create(int descriptor, const fs::path &path, std::string_view creator,
                                                         std::uint64_t tableOffsetLimit)
{
    // A duplicate, so the fclose in the destructor closes only this copy and the caller's
    // descriptor stays open.
    const int copy = ::dup(descriptor);
    std::FILE *file = copy < 0 ? nullptr : ::fdopen(copy, "wb");
    if (!file) {
        // fdopen failed, so the copy is closed here because no FILE owns it yet.
        if (copy >= 0)
            ::close(copy);
        return nullptr;
    }
    // From here the writer owns the FILE, so returning null below closes it through the
    // destructor.
    std::unique_ptr<PDFStreamWriter> writer(new PDFStreamWriter(file, path, std::string(creator), tableOffsetLimit));
    try {
        // The header is the first thing written; a failed write gives null rather than a throw.
        writer->writeHeader();
    } catch (const fs::filesystem_error &) {
        return nullptr;
    }
    return writer;
}

std::unique_ptr<PDFStreamWriter> PDFStreamWriter::createCounter(std::string_view creator,
                                                                std::uint64_t tableOffsetLimit)
{
    // No file: write only advances m_offset, so byteCount() gives the size a real file would have.
    std::unique_ptr<PDFStreamWriter> writer(new PDFStreamWriter(nullptr, {}, std::string(creator), tableOffsetLimit));
    // Counted too, so the counter's offsets match a real file's from the first byte.
    writer->writeHeader();
    return writer;
}

PDFStreamWriter::PDFStreamWriter(std::FILE *file, fs::path path, std::string creator, std::uint64_t tableOffsetLimit)
    : m_file(file)
    , m_path(std::move(path))
    , m_creator(std::move(creator))
    , m_tableOffsetLimit(tableOffsetLimit)
    , m_objectOffsets(firstPageObject - 1, 0)
{
    // A 1 MiB buffer, so the many small header writes reach the file in large blocks.
    if (m_file)
        std::setvbuf(m_file, nullptr, _IOFBF, 1 << 20);
}

PDFStreamWriter::~PDFStreamWriter()
{
    if (m_file)
        std::fclose(m_file);
}

void PDFStreamWriter::writeHeader()
{
    // The second line marks the file as binary for tools that guess.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

void PDFStreamWriter::addJPEGPage(double width, double height, double userUnit, int rotation,
                                  const std::vector<unsigned char> &jpeg, Colours colours, int pixelWidth,
                                  int pixelHeight, const std::string &textLayer)
{
    // DCTDecode embeds the JPEG as it is; grey pictures are declared DeviceGray, others DeviceRGB.
    addImagePage(width, height, userUnit, rotation,
                 "/Width " + std::to_string(pixelWidth) + " /Height " + std::to_string(pixelHeight) + " /ColorSpace " +
                     (colours == Colours::grey ? "/DeviceGray" : "/DeviceRGB") +
                     " /BitsPerComponent 8 /Interpolate true /Filter /DCTDecode",
                 jpeg, textLayer);
}

void PDFStreamWriter::addFaxPage(double width, double height, double userUnit, int rotation,
                                 const std::vector<unsigned char> &codes, int pixelWidth, int pixelHeight,
                                 const std::string &textLayer)
{
    // The sizes appear twice, as the image's own and in the CCITT decode parameters, where K -1
    // declares Group 4 coding.
    const std::string columns = std::to_string(pixelWidth);
    const std::string rows = std::to_string(pixelHeight);
    addImagePage(width, height, userUnit, rotation,
                 "/Width " + columns + " /Height " + rows +
                     " /ColorSpace /DeviceGray /BitsPerComponent 1 /Interpolate true /Filter /CCITTFaxDecode "
                     "/DecodeParms << /K -1 /Columns " +
                     columns + " /Rows " + rows + " >>",
                 codes, textLayer);
}

void PDFStreamWriter::addImagePage(double width, double height, double userUnit, int rotation,
                                   const std::string &dictionary, const std::vector<unsigned char> &bytes,
                                   const std::string &textLayer)
{
    // The image is written first so that the page, written last, can name it by number.
    const int image = beginObject();
    write("<< /Type /XObject /Subtype /Image " + dictionary + " /Length " + std::to_string(bytes.size()) +
          " >>\nstream\n");
    write(bytes.data(), bytes.size());
    write("\nendstream\nendobj\n");

    // The cm operator stretches the image's unit square to width x height, and the text layer
    // follows after Q in the page's own coordinates; 595 by 842 gives q 595 0 0 842 0 0 cm /Im0 Do
    // Q.
    const std::string content = "q " + number(width) + " 0 0 " + number(height) + " 0 0 cm /Im0 Do Q\n" + textLayer;
    // Only pages with text name the font, and asking for it the first time writes its objects
    // here, between this page's image and its content stream.
    const std::string fonts = textLayer.empty() ? ""
                                                : " /Font << /" + std::string(TextLayer::fontName) + " " +
                                                      std::to_string(textFont()) + " 0 R >>";
    const int contentStream = beginObject();
    write("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream\nendobj\n");

    // The parent is object 2, which only finish writes, after every page.
    const int page = beginObject();
    write("<< /Type /Page /Parent " + std::to_string(pageTreeObject) + " 0 R /MediaBox [0 0 " + number(width) + " " +
          number(height) + "]" + (rotation ? " /Rotate " + std::to_string(rotation) : "") +
          (userUnit != 1 ? " /UserUnit " + number(userUnit) : "") + " /Resources << /XObject << /Im0 " +
          std::to_string(image) + " 0 R >>" + fonts + " >> /Contents " + std::to_string(contentStream) +
          " 0 R >>\nendobj\n");
    // Kept in order for the page tree's /Kids.
    m_pageObjects.push_back(page);
}

int PDFStreamWriter::textFont()
{
    if (m_textFontObject == 0) {
        // The number beginObject will give next. fontObjects numbers its references from it, so
        // its objects must be begun in the order it returns them.
        const int first = int(m_objectOffsets.size()) + 1;
        for (const std::string &object : TextLayer::fontObjects(first)) {
            beginObject();
            write(object + "endobj\n");
        }
        // Nonzero from now on, so later pages reuse these objects.
        m_textFontObject = first;
    }
    return m_textFontObject;
}

void PDFStreamWriter::finish()
{
    // The page tree is written under its reserved number without beginObject, and its offset goes
    // into the slot the constructor kept.
    m_objectOffsets[pageTreeObject - 1] = m_offset;
    std::string kids;
    // Pages 6 and 9 give /Kids [6 0 R 9 0 R ] /Count 2.
    for (int page : m_pageObjects)
        kids += std::to_string(page) + " 0 R ";
    write(std::to_string(pageTreeObject) + " 0 obj\n<< /Type /Pages /Kids [" + kids + "] /Count " +
          std::to_string(m_pageObjects.size()) + " >>\nendobj\n");

    m_objectOffsets[infoObject - 1] = m_offset;
    write(std::to_string(infoObject) + " 0 obj\n<< /Creator " + literal(m_creator) + " /Producer " +
          literal(m_creator) + " >>\nendobj\n");

    // The catalog is the last object and so the furthest from the start.
    m_objectOffsets[catalogObject - 1] = m_offset;
    // The catalog's offset is the largest in the table, so if it is within the limit every entry
    // fits. Otherwise the catalog declares version 1.5, which cross-reference streams need and the
    // header's 1.4 does not give.
    const bool tableHoldsOffsets = m_offset <= m_tableOffsetLimit;
    write(std::to_string(catalogObject) + " 0 obj\n<< /Type /Catalog /Pages " + std::to_string(pageTreeObject) +
          " 0 R" + (tableHoldsOffsets ? "" : " /Version /1.5") + " >>\nendobj\n");

    if (tableHoldsOffsets)
        writeCrossReferenceTable();
    else
        writeCrossReferenceStream();

    // The file is about to get its final name: make sure it is complete on disk first.
    if (m_file && (std::fflush(m_file) != 0 || ::fsync(::fileno(m_file)) != 0))
        throwWriteError();
}

void PDFStreamWriter::writeCrossReferenceTable()
{
    // startxref must point at the xref keyword, so its offset is taken before writing.
    const std::uint64_t xrefOffset = m_offset;
    // One more than the objects, for the free entry 0.
    const std::string size = std::to_string(m_objectOffsets.size() + 1);
    write("xref\n0 " + size + "\n0000000000 65535 f \n");
    for (std::uint64_t offset : m_objectOffsets) {
        std::array<char, 21> entry;
        // Each entry is exactly 20 bytes: ten digits, space, five digits, space, n, space,
        // newline. snprintf also puts a NUL in the 21st byte, which is left out.
        std::snprintf(entry.data(), entry.size(), "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        write(std::string_view(entry.data(), 20));
    }
    write("trailer\n<< /Size " + size + " /Root " + std::to_string(catalogObject) + " 0 R /Info " +
          std::to_string(infoObject) + " 0 R >>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n");
}

void PDFStreamWriter::writeCrossReferenceStream()
{
    // Each entry: a type byte (0 free, 1 in use), an eight-byte offset, a two-byte generation.
    constexpr int typeBytes = 1, offsetBytes = 8, generationBytes = 2;
    const int stream = beginObject(); // lists itself, as the last entry
    std::string entries;
    // Entry 0 heads the free list with generation 65535, as in the table.
    appendBigEndian(entries, 0, typeBytes);
    appendBigEndian(entries, 0, offsetBytes);
    appendBigEndian(entries, 65535, generationBytes);
    // Each entry is 11 bytes, unfiltered: 3 reserved plus 4 page objects make the stream object 8,
    // Size 9 and 99 bytes.
    for (std::uint64_t offset : m_objectOffsets) {
        appendBigEndian(entries, 1, typeBytes);
        appendBigEndian(entries, offset, offsetBytes);
        appendBigEndian(entries, 0, generationBytes);
    }
    // The stream's own offset, recorded by beginObject above, is where startxref points.
    const std::uint64_t streamOffset = m_objectOffsets.back();
    write("<< /Type /XRef /Size " + std::to_string(stream + 1) + " /W [" + std::to_string(typeBytes) + " " +
          std::to_string(offsetBytes) + " " + std::to_string(generationBytes) + "] /Root " +
          std::to_string(catalogObject) + " 0 R /Info " + std::to_string(infoObject) + " 0 R /Length " +
          std::to_string(entries.size()) + " >>\nstream\n");
    write(entries);
    write("\nendstream\nendobj\nstartxref\n" + std::to_string(streamOffset) + "\n%%EOF\n");
}

int PDFStreamWriter::beginObject()
{
    // The offset is taken before the "N 0 obj" header, so each entry points at the header's start;
    // the number is the new size, matching index i holding object i + 1.
    m_objectOffsets.push_back(m_offset);
    const int object = static_cast<int>(m_objectOffsets.size());
    write(std::to_string(object) + " 0 obj\n");
    return object;
}

void PDFStreamWriter::write(std::string_view text)
{
    write(reinterpret_cast<const unsigned char *>(text.data()), text.size());
}

void PDFStreamWriter::write(const unsigned char *bytes, std::size_t count)
{
    // A short fwrite throws; a counter skips the write but still counts.
    if (m_file && std::fwrite(bytes, 1, count, m_file) != count)
        throwWriteError();
    m_offset += count;
}

void PDFStreamWriter::throwWriteError() const
{
    // errno is the one left by the failed fwrite, fflush or fsync.
    throw fs::filesystem_error("cannot write the output file", m_path, std::error_code(errno, std::generic_category()));
}

} // namespace pagrex
