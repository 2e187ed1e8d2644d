#include "QuendaSmallCapsTitle.h"

#include <QuendaAppDesignSystem/text/QuendaFont.h>

QuendaSmallCapsTitle::QuendaSmallCapsTitle(const QString &text, QWidget *parent)
    : QuendaText(upperCased(text), parent)
{
    QFont font = QuendaFont::system(11, 600);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.66);
    setFont(font);
}

QString QuendaSmallCapsTitle::upperCased(const QString &text)
{
    // QString's mapping is the full Unicode one (ß becomes SS) and ignores the locale.
    return text.toUpper();
}
