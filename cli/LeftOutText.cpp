/*
 * Builds the phrase in a fixed order, image then glyph: the first part follows a space and any
 * later one follows "and". Bits other than these two add nothing.
 */
#include "LeftOutText.h"

#include "PDFRecords.h"

namespace pagrex::cli {

std::string leftOutText(unsigned parts)
{
    std::string text = "left out";
    const char *joiner = " ";
    const auto add = [&](LeftOutPart part, const char *words) {
        if (parts & part) {
            text += joiner;
            text += words;
            joiner = " and ";
        }
    };
    add(unreadableImage, "an image that could not be read");
    add(selfDrawingGlyph, "a glyph that draws itself");
    return text;
}

} // namespace pagrex::cli
