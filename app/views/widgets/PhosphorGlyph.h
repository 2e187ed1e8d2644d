#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

// The pictograms the application shows; each value is the glyph's code point in the
// Phosphor icon font.
enum class PhosphorGlyph : quint32 {
    arrowsClockwise = 0xE094,
    caretDown = 0xE136,
    caretLeft = 0xE138,
    sealCheck = 0xE606,
    chatDots = 0xE170,
    check = 0xE182,
    circleHalf = 0xE18C,
    clock = 0xE19A,
    fileArrowDown = 0xE232,
    filePlus = 0xE236,
    folder = 0xE24A,
    gearSix = 0xE272,
    info = 0xE2CE,
    moon = 0xE330,
    plus = 0xE3D4,
    tray = 0xE4AA,
    warning = 0xE4E0,
    x = 0xE4F6,
    magnet = 0xE680,
    ruler = 0xE6B8,
    filePDF = 0xE702,
    slidersHorizontal = 0xE434,
    sun = 0xE472,
};

class PhosphorGlyphs
{
public:
    PhosphorGlyphs() = delete;

    // Every glyph, in declaration order.
    static const std::array<PhosphorGlyph, 23> allCases;

    static quint32 rawValue(PhosphorGlyph glyph) { return static_cast<quint32>(glyph); }
    // Exactly the code points above; any other number gives nullopt.
    static std::optional<PhosphorGlyph> fromRawValue(quint32 rawValue);
};
