/*
 * Defines every colour token as a function that returns a reference to a function-local static
 * QuendaColor. Each one is built from 0xRRGGBB integers, either by dynamic (separate dark and
 * light values and opacities) or by solid (one opaque value used in both schemes). Two macros
 * generate the accessor bodies, so each token is a single line that lists the dark value before
 * the light one.
 */
#include "QuendaTheme.h"

namespace {
// Splits 0xRRGGBB into its three bytes and ignores any bits above 24. Alpha passes through
// unchanged.
QColor srgb(quint32 value, qreal alpha)
{
    // Each byte is scaled to 0..1; for example, 0x3A72C4 gives red 58/255 ≈ 0.227, green 114/255 ≈
    // 0.447 and blue 196/255 ≈ 0.769.
    return QColor::fromRgbF(float(((value >> 16) & 0xFF) / 255.0), float(((value >> 8) & 0xFF) / 255.0),
                            float((value & 0xFF) / 255.0), float(alpha));
}
} // namespace

// The argument order is dark before light, the same order the QuendaColor constructor takes.
QuendaColor QuendaTheme::dynamic(quint32 dark, quint32 light, qreal darkAlpha, qreal lightAlpha)
{
    return QuendaColor(srgb(dark, darkAlpha), srgb(light, lightAlpha));
}

QuendaColor QuendaTheme::solid(quint32 value)
{
    // The same value is stored twice, so resolved returns one opaque colour whichever scheme
    // applies.
    return QuendaColor(srgb(value, 1.0), srgb(value, 1.0));
}

// Function-local statics: created on first use, safely under concurrent first use.
#define QUENDA_DYNAMIC(name, ...)                                                                                      \
    const QuendaColor &QuendaTheme::name()                                                                             \
    {                                                                                                                  \
        static const QuendaColor color = dynamic(__VA_ARGS__);                                                         \
        return color;                                                                                                  \
    }
// Works like QUENDA_DYNAMIC; the returned reference stays valid for the rest of the program.
#define QUENDA_SOLID(name, value)                                                                                      \
    const QuendaColor &QuendaTheme::name()                                                                             \
    {                                                                                                                  \
        static const QuendaColor color = solid(value);                                                                 \
        return color;                                                                                                  \
    }

// Each line lists the dark value, the light value and then optional dark and light opacities,
// which default to 1.0. hover is white at 13/255 (≈5%) on dark and black at 10/255 (≈4%) on light,
// so it only works painted over another fill. selectionFill reuses selection's RGB at 0.2 opacity
// on dark and 34/255 (≈13%) on light.
QUENDA_DYNAMIC(background, 0x1E1E1E, 0xFFFFFF)
QUENDA_DYNAMIC(panel, 0x252525, 0xF3F3F5)
QUENDA_DYNAMIC(controlSurface, 0x2C2C2C, 0xE9E9ED)
QUENDA_DYNAMIC(card, 0x232323, 0xFAFAFB)
QUENDA_DYNAMIC(line, 0x3A3A3A, 0xD8D8DE)
QUENDA_DYNAMIC(field, 0x1A1A1A, 0xFFFFFF)
QUENDA_DYNAMIC(hover, 0xFFFFFF, 0x000000, 13.0 / 255.0, 10.0 / 255.0)
QUENDA_DYNAMIC(controlBorder, 0x8A8A8A, 0x6F6F78)
QUENDA_DYNAMIC(switchOff, 0x8A8A8A, 0x6F6F78)
QUENDA_DYNAMIC(text, 0xE8E8E8, 0x1D1D1F)
QUENDA_DYNAMIC(muted, 0xA8A8A8, 0x56565D)
QUENDA_DYNAMIC(dim, 0x9D9D9D, 0x626269)
QUENDA_DYNAMIC(selection, 0x3A72C4, 0x2F6FD0)
QUENDA_DYNAMIC(selectionFill, 0x3A72C4, 0x2F6FD0, 0.2, 34.0 / 255.0)
QUENDA_DYNAMIC(accent, 0xF39C34, 0x8C4600)
QUENDA_DYNAMIC(success, 0x1AC08F, 0x00684B)
QUENDA_DYNAMIC(warning, 0xE69F00, 0x785400)
QUENDA_DYNAMIC(error, 0xF38D5B, 0xA03809)
QUENDA_DYNAMIC(information, 0x68AEEC, 0x005F96)
QUENDA_DYNAMIC(stopped, 0xDC92BB, 0x933A6C)
QUENDA_DYNAMIC(verifying, 0xF0E442, 0x625900)

QUENDA_SOLID(white, 0xFFFFFF)
QUENDA_SOLID(fillAccent, 0xB85C00)
QUENDA_SOLID(fillWarning, 0x9C6C00)
QUENDA_SOLID(fillError, 0xC0440A)
QUENDA_SOLID(fillSuccess, 0x008460)
QUENDA_SOLID(fillInformation, 0x177AB2)
QUENDA_SOLID(fillBlue, 0x00527F)
QUENDA_SOLID(fillStopped, 0xBB4D8A)
QUENDA_SOLID(fillSelection, 0x3A6FC0)
QUENDA_SOLID(fillNeutral, 0x757575)
