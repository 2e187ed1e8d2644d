#pragma once

#include <QuendaAppDesignSystem/text/QuendaText.h>

// A caption in capitals (full Unicode case mapping, no locale rules), 11 points semibold,
// letter spacing 0.66, one line, in the surrounding foreground.
class QuendaSmallCapsTitle : public QuendaText
{
    Q_OBJECT

public:
    explicit QuendaSmallCapsTitle(const QString &text, QWidget *parent = nullptr);

    static QString upperCased(const QString &text);
};
