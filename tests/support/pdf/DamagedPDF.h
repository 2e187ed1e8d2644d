#pragma once

#include "FixturePDF.h"

#include <filesystem>
#include <string>

// Small PDFs with damaged parts that other readers draw around, written at test time with the
// fixture builder. Each page is 612 by 792 points with a blue square at 100..300 x 100..300
// (damagedPageSquare) beside whatever is damaged.
namespace fixture {

// The blue square every damaged page draws, as content operators.
extern const char *const damagedPageSquare;

// A page that also draws an image of no width, which no reader can read.
Page unreadableImagePage(PdfBuilder &builder);
// A page that also shows one glyph of a Type3 font at 300..400 x 400..500: a red square, then
// the same glyph again, from inside its own procedure.
Page selfDrawingGlyphPage(PdfBuilder &builder);
// A page that also draws a form with the given bounding box entry (PDF syntax, "/BBox [...]"
// or nothing); the form would fill a green square at 350..450 x 100..200.
Page formPage(PdfBuilder &builder, const std::string &boundingBoxEntry);
// formPage with a /BBox that is no rectangle.
Page invalidBoundingBoxPage(PdfBuilder &builder);

// A document of one page of each kind above, in that order.
void writeDamagedDocument(const std::filesystem::path &path);

// A page whose resources nest `depth` forms deep, each form listing the next as documents
// that list shared resources at every level do, while its content draws only the first form
// (which fills the blue square) and the second (empty).
void writeSharedResourceLevels(const std::filesystem::path &path, int depth);

// A document whose catalog names a page, blue square and all, where its page tree belongs.
void writeRootPage(const std::filesystem::path &path);
// A document whose page tree names its one page twice: a rotated page with the blue square.
void writePageNamedTwice(const std::filesystem::path &path);
// A document whose page tree lists itself after its one page, with a /Count of 2.
void writeTreeListingItself(const std::filesystem::path &path);

} // namespace fixture
