#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

class QWidget;

// A widget whose foreground colour depends on its state (a button under the pointer, a tag's
// tone); text and icons inside it inherit the colour.
class QuendaForegroundSource
{
public:
    virtual ~QuendaForegroundSource() = default;
    virtual QuendaColor foregroundColor() const = 0;
};

// The foreground colour that text and icons take when they have none of their own: the nearest
// source at or above them, or the `text` token.
class QuendaForeground
{
public:
    QuendaForeground() = delete;

    // Gives a widget's subtree a fixed foreground colour.
    static void setColor(QWidget *widget, const QuendaColor &color);
    static QColor resolve(const QWidget *widget);
};
