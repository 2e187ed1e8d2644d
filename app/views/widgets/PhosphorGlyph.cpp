/*
 * Lists every glyph once, so that a raw code point can be turned back into a glyph by a linear
 * search.
 */
#include "PhosphorGlyph.h"

// The array must name each enumerator: a glyph left out here makes fromRawValue return nullopt for
// its code point.
const std::array<PhosphorGlyph, 23> PhosphorGlyphs::allCases = {
    PhosphorGlyph::arrowsClockwise,
    PhosphorGlyph::caretDown,
    PhosphorGlyph::caretLeft,
    PhosphorGlyph::sealCheck,
    PhosphorGlyph::chatDots,
    PhosphorGlyph::check,
    PhosphorGlyph::circleHalf,
    PhosphorGlyph::clock,
    PhosphorGlyph::fileArrowDown,
    PhosphorGlyph::filePlus,
    PhosphorGlyph::folder,
    PhosphorGlyph::gearSix,
    PhosphorGlyph::info,
    PhosphorGlyph::moon,
    PhosphorGlyph::plus,
    PhosphorGlyph::tray,
    PhosphorGlyph::warning,
    PhosphorGlyph::x,
    PhosphorGlyph::magnet,
    PhosphorGlyph::ruler,
    PhosphorGlyph::filePDF,
    PhosphorGlyph::slidersHorizontal,
    PhosphorGlyph::sun,
};

std::optional<PhosphorGlyph> PhosphorGlyphs::fromRawValue(quint32 rawValue)
{
    for (PhosphorGlyph glyph : allCases) {
        if (PhosphorGlyphs::rawValue(glyph) == rawValue)
            return glyph;
    }
    return std::nullopt;
}
