/*
 * Builds PDFs that push a renderer to its limits. It makes chains of form XObjects nested to a
 * given depth, chains that only nest resources, a chain whose drawing grows twice at each level,
 * and deep stacks of clips or saved graphics states. Forms are added to a PdfBuilder before the
 * page that draws the outermost one.
 */
#include "HostilePdf.h"

#include "FixturePdf.h"

namespace fixture {

namespace {

std::string form(const std::string &resources, const std::string &content, PdfBuilder &builder)
{
    // Each form covers the Letter page. It gets a /Resources dictionary only when resources are
    // given, and the returned text is an indirect reference such as "7 0 R".
    return std::to_string(builder.addStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792]" +
                                                (resources.empty() ? "" : " /Resources << " + resources + " >>"),
                                            content)) +
           " 0 R";
}

// Forms numbered from the innermost out, so that each can name the one inside it: the builder
// hands out object numbers in order. Returns a reference to the outermost.
std::string formChain(PdfBuilder &builder, int depth, const std::string &leafContent, const std::string &drawInner)
{
    // The innermost form is added first so each wrapper can name an object number already handed
    // out.
    std::string inner = form({}, leafContent, builder);
    // A chain holds the leaf plus depth-1 wrappers. With depth 3 on a new builder, the leaf is
    // object 3, object 4 holds 3, and object 5 holds 4. A depth of 1 or less gives the leaf alone.
    for (int level = depth - 1; level > 0; --level)
        inner = form("/XObject << /F " + inner + " >>", drawInner, builder);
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
    // drawInner is empty here, so each wrapper lists the inner form in its resources but never
    // draws it: only the resources are nested.
    writePageDrawing(path, builder, formChain(builder, depth, {}, {}));
}

Page endlessPage(PdfBuilder &builder)
{
    // Every wrapper draws its inner form twice, so 39 wrappers over the leaf make it drawn 2^39
    // times.
    return pageDrawing(formChain(builder, 40, "0 0 m 9 9 l n", "/F Do /F Do"));
}

void writeEndlessPage(const std::filesystem::path &path)
{
    PdfBuilder builder;
    builder.addPage(endlessPage(builder));
    builder.write(path);
}

void writeNestedClips(const std::filesystem::path &path, int count)
{
    // A triangle, shifted a little each time so that no two clips are the same.
    std::string clips;
    for (int i = 0; i < count; ++i)
        clips += "q " + std::to_string(i % 7) + " " + std::to_string(i % 5) + " m 600 10 l 300 780 l h W n\n";
    Page page;
    // One Q for each q, so every clip is popped again after the fill.
    page.content = clips + "0 0 1 rg 0 0 612 792 re f\n" + repeated("Q\n", count);
    writeDocument(path, {page});
}

void writeNestedSaves(const std::filesystem::path &path, int count)
{
    Page page;
    page.content = repeated("q ", count) + "0 0 1 rg 0 0 612 792 re f " + repeated("Q ", count);
    writeDocument(path, {page});
}

} // namespace fixture
