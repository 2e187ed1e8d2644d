#include "HostilePDF.h"

#include "FixturePDF.h"

#include <cstdint>

namespace fixture {

namespace {

std::string form(const std::string &resources, const std::string &content, PdfBuilder &builder,
                 const std::string &entries = {})
{
    return std::to_string(builder.addStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792]" + entries +
                                                (resources.empty() ? "" : " /Resources << " + resources + " >>"),
                                            content)) +
           " 0 R";
}

void appendBigEndian(std::string &out, std::uint32_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xff);
}

std::string markerSegment(std::uint16_t marker, const std::string &body)
{
    std::string segment;
    appendBigEndian(segment, marker, 2);
    appendBigEndian(segment, std::uint32_t(body.size() + 2), 2);
    return segment + body;
}

// A codestream of one tile as large as the image, 8-bit unsigned components, no wavelet levels,
// one quality layer, and an empty packet for each component.
std::string blankJpxCodestream(std::uint32_t width, std::uint32_t height, int components)
{
    std::string size;
    appendBigEndian(size, 0, 2); // capabilities: none beyond the core
    for (const std::uint32_t value : {width, height, 0u, 0u, width, height, 0u, 0u})
        appendBigEndian(size, value, 4); // image size and offset, tile size and offset
    appendBigEndian(size, std::uint32_t(components), 2);
    for (int component = 0; component < components; ++component)
        size += std::string("\x07\x01\x01", 3); // 8 bits unsigned, not subsampled
    // Layer-resolution-component-position order, one layer, no colour transform; no wavelet
    // levels, 64 x 64 code blocks, reversible filter.
    const std::string coding("\x00\x00\x00\x01\x00\x00\x04\x04\x00\x01", 10);
    // No quantization, two guard bits, one sub-band.
    const std::string quantization("\x40\x40", 2);
    const std::string packets(std::size_t(components), '\0');
    std::string tilePart;
    appendBigEndian(tilePart, 0, 2); // tile 0
    // The tile-part's length, from its marker to the end of its data.
    appendBigEndian(tilePart, std::uint32_t(12 + 2 + packets.size()), 4);
    tilePart += std::string("\x00\x01", 2); // part 0 of 1
    return std::string("\xff\x4f", 2) + markerSegment(0xff51, size) + markerSegment(0xff52, coding) +
           markerSegment(0xff5c, quantization) + markerSegment(0xff90, tilePart) + std::string("\xff\x93", 2) +
           packets + std::string("\xff\xd9", 2);
}

// Forms numbered from the innermost out, so that each can name the one inside it: the builder
// hands out object numbers in order. Each form's dictionary gets entries. Returns a reference
// to the outermost.
std::string formChain(PdfBuilder &builder, int depth, const std::string &leafContent, const std::string &drawInner,
                      const std::string &entries = {})
{
    std::string inner = form({}, leafContent, builder, entries);
    for (int level = depth - 1; level > 0; --level)
        inner = form("/XObject << /F " + inner + " >>", drawInner, builder, entries);
    return inner;
}

Page pageDrawing(const std::string &outerForm)
{
    Page page;
    page.resources = "/XObject << /F " + outerForm + " >>";
    page.content = "/F Do";
    return page;
}

void writePageDrawing(const std::filesystem::path &path, PdfBuilder &builder, const std::string &outerForm)
{
    builder.addPage(pageDrawing(outerForm));
    builder.write(path);
}

std::string repeated(const std::string &text, int count)
{
    std::string out;
    out.reserve(text.size() * std::size_t(count));
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

} // namespace

Page nestedFormsPage(PdfBuilder &builder, int depth, const std::string &leafContent)
{
    return pageDrawing(formChain(builder, depth, leafContent, "/F Do"));
}

void writeNestedForms(const std::filesystem::path &path, int depth, const std::string &leafContent)
{
    PdfBuilder builder;
    builder.addPage(nestedFormsPage(builder, depth, leafContent));
    builder.write(path);
}

void writeNestedResources(const std::filesystem::path &path, int depth)
{
    PdfBuilder builder;
    writePageDrawing(path, builder, formChain(builder, depth, {}, {}));
}

Page endlessPage(PdfBuilder &builder)
{
    return pageDrawing(formChain(builder, 40, "0 0 m 9 9 l n", "/F Do /F Do"));
}

void writeEndlessPage(const std::filesystem::path &path)
{
    PdfBuilder builder;
    builder.addPage(endlessPage(builder));
    builder.write(path);
}

void writeNestedClips(const std::filesystem::path &path, int count, int pages)
{
    // A triangle, shifted a little each time so that no two clips are the same.
    std::string clips;
    for (int i = 0; i < count; ++i)
        clips += "q " + std::to_string(i % 7) + " " + std::to_string(i % 5) + " m 600 10 l 300 780 l h W n\n";
    Page page;
    page.content = clips + "0 0 1 rg 0 0 612 792 re f\n" + repeated("Q\n", count);
    writeDocument(path, std::vector<Page>(std::size_t(pages), page));
}

void writeNestedGroups(const std::filesystem::path &path, int depth, int pages)
{
    PdfBuilder builder;
    const std::string outer =
        formChain(builder, depth, "0 0 1 rg 0 0 612 792 re f", "/F Do", " /Group << /S /Transparency /I true >>");
    for (int page = 0; page < pages; ++page)
        builder.addPage(pageDrawing(outer));
    builder.write(path);
}

void writeBlankJpxPage(const std::filesystem::path &path, int width, int height)
{
    PdfBuilder builder;
    const int image =
        builder.addStream("/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                              std::to_string(height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /JPXDecode",
                          blankJpxCodestream(std::uint32_t(width), std::uint32_t(height), 3));
    Page page;
    page.resources = "/XObject << /I " + std::to_string(image) + " 0 R >>";
    page.content = "q 612 0 0 792 0 0 cm /I Do Q";
    builder.addPage(page);
    builder.write(path);
}

void writeNestedSaves(const std::filesystem::path &path, int count)
{
    Page page;
    page.content = repeated("q ", count) + "0 0 1 rg 0 0 612 792 re f " + repeated("Q ", count);
    writeDocument(path, {page});
}

} // namespace fixture
