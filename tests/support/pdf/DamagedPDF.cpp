/*
 * Builds the damaged-page fixtures from PdfBuilder pieces. Each page helper starts from squarePage
 * and then adds the resources and content for one kind of damage. Each write function assembles
 * those pages, or a broken page tree, into a file. The helpers take the builder because their
 * extra objects must be numbered in the same document as the page that uses them.
 */
#include "DamagedPDF.h"

#include <string>

namespace fixture {

namespace {

std::string reference(int object)
{
    return std::to_string(object) + " 0 R";
}

Page squarePage()
{
    Page page;
    page.content = damagedPageSquare;
    return page;
}

} // namespace

const char *const damagedPageSquare = "0 0 1 rg 100 100 200 200 re f\n";

Page unreadableImagePage(PdfBuilder &builder)
{
    Page page = squarePage();
    // /Width 0 makes the expected data length zero, while 6 bytes are supplied. That is what a
    // 1-pixel-wide, 2-row RGB image would need.
    const int image = builder.addStream(
        "/Type /XObject /Subtype /Image /Width 0 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8",
        std::string(6, '\0'));
    page.resources = "/XObject << /Broken " + reference(image) + " >>";
    // The cm matrix scales the unit image square to 100 by 100 points with its origin at 350,400.
    page.content += "q 100 0 0 100 350 400 cm /Broken Do Q\n";
    return page;
}

Page selfDrawingGlyphPage(PdfBuilder &builder)
{
    Page page = squarePage();
    // The glyph's procedure selects the font it belongs to from the page's resources.
    const int procedure = builder.addStream("", "1 0 d0 1 0 0 rg 0 0 1 1 re f BT /T3 1 Tf 0 0 Td (A) Tj ET");
    // The identity /FontMatrix makes one glyph unit one text-space unit, so at 100 Tf the unit
    // square fills 300..400 x 400..500. /Differences maps code 65, the (A) shown, to /square.
    const int font = builder.addObject(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << /square " +
        reference(procedure) + " >> /Encoding << /Type /Encoding /Differences [65 /square] >> /FirstChar 65 " +
        "/LastChar 65 /Widths [1] >>");
    page.resources = "/Font << /T3 " + reference(font) + " >>";
    // This runs after squarePage's content, so the blue square is painted before the glyph.
    page.content += "BT /T3 100 Tf 300 400 Td (A) Tj ET\n";
    return page;
}

Page formPage(PdfBuilder &builder, const std::string &boundingBoxEntry)
{
    Page page = squarePage();
    const int form =
        builder.addStream("/Type /XObject /Subtype /Form " + boundingBoxEntry, "0 1 0 rg 350 100 100 100 re f");
    page.resources = "/XObject << /Boxless " + reference(form) + " >>";
    page.content += "/Boxless Do\n";
    return page;
}

Page invalidBoundingBoxPage(PdfBuilder &builder)
{
    // The third array element is a name where a number belongs.
    return formPage(builder, "/BBox [0 0 /none]");
}

void writeDamagedDocument(const std::filesystem::path &path)
{
    PdfBuilder builder;
    builder.addPage(unreadableImagePage(builder));
    builder.addPage(selfDrawingGlyphPage(builder));
    builder.addPage(invalidBoundingBoxPage(builder));
    builder.write(path);
}

void writeSharedResourceLevels(const std::filesystem::path &path, int depth)
{
    PdfBuilder builder;
    std::string next;
    // From the deepest form up; the second draws nothing, the first the square and the second.
    for (int level = depth; level >= 1; --level) {
        // The deepest form has no resources. Every other form names the form built in the previous
        // pass as /Next.
        const std::string resources = next.empty() ? "" : "/Resources << /XObject << /Next " + next + " >> >>";
        // Only the first form draws anything. Deeper forms have empty content, so the page's only
        // ink is the square.
        const std::string content = level == 1 ? std::string(damagedPageSquare) + "/Next Do" : "";
        // next now refers to this level's form, so the following pass, one level up, lists it.
        // After the loop it refers to level 1.
        next = reference(builder.addStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] " + resources, content));
    }
    Page page;
    page.resources = "/XObject << /First " + next + " >>";
    page.content = "/First Do";
    builder.addPage(page);
    builder.write(path);
}

void writeRootPage(const std::filesystem::path &path)
{
    PdfBuilder builder;
    builder.addPage(squarePage());
    // The catalog's /Pages then refers to the page object instead of the page tree object.
    builder.setPageTreeRoot(builder.pages().front());
    builder.write(path);
}

void writePageNamedTwice(const std::filesystem::path &path)
{
    PdfBuilder builder;
    Page page = squarePage();
    page.rotate = 90;
    builder.addPage(page);
    const std::string once = reference(builder.pages().front());
    // The page tree lists the same page reference twice, and /Count 2 agrees with that list.
    builder.setPageTreeKids(once + " " + once, 2);
    builder.write(path);
}

void writeTreeListingItself(const std::filesystem::path &path)
{
    PdfBuilder builder;
    builder.addPage(squarePage());
    // 2 0 R is the page tree object, so the tree lists itself after its page.
    builder.setPageTreeKids(reference(builder.pages().front()) + " 2 0 R", 2);
    builder.write(path);
}

} // namespace fixture
