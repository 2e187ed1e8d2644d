#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QtGlobal>

// The colour tokens of the design system. Each token is created once, on first use.
class QuendaTheme
{
public:
    QuendaTheme() = delete;

    // A colour from two 0xRRGGBB values and their opacities.
    static QuendaColor dynamic(quint32 dark, quint32 light, qreal darkAlpha = 1.0, qreal lightAlpha = 1.0);
    // An opaque colour, the same in both schemes.
    static QuendaColor solid(quint32 value);

    static const QuendaColor &background();
    static const QuendaColor &panel();
    static const QuendaColor &controlSurface();
    static const QuendaColor &card();
    static const QuendaColor &line();
    static const QuendaColor &field();
    static const QuendaColor &hover();
    static const QuendaColor &controlBorder();
    static const QuendaColor &switchOff();
    static const QuendaColor &text();
    static const QuendaColor &muted();
    static const QuendaColor &dim();
    static const QuendaColor &selection();
    static const QuendaColor &selectionFill();
    static const QuendaColor &accent();
    static const QuendaColor &success();
    static const QuendaColor &warning();
    static const QuendaColor &error();
    static const QuendaColor &information();
    static const QuendaColor &stopped();
    static const QuendaColor &verifying();
    // The foreground on accent, selection and pressed fills, in both schemes.
    static const QuendaColor &white();

    static const QuendaColor &fillAccent();
    static const QuendaColor &fillWarning();
    static const QuendaColor &fillError();
    static const QuendaColor &fillSuccess();
    static const QuendaColor &fillInformation();
    static const QuendaColor &fillBlue();
    static const QuendaColor &fillStopped();
    static const QuendaColor &fillSelection();
    static const QuendaColor &fillNeutral();
};
