/*
 * Builds a QuendaText with a given object name, a system font at the given size and weight, and a
 * colour token.
 */
#include "StyledText.h"

#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>

namespace pagrex {

QuendaText *styledText(const char *objectName, qreal size, qreal weight, const QuendaColor &color)
{
    auto *text = new QuendaText;
    text->setObjectName(QString::fromLatin1(objectName));
    text->setFont(QuendaFont::system(size, weight));
    text->setColor(color);
    return text;
}

} // namespace pagrex
