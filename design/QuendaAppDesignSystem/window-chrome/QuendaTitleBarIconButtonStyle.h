#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

class QAbstractButton;
class QPainter;

// The look of a title-bar icon button, 34 by 30 points: `controlSurface` (or `fillSelection`
// when pressed in), a `hover` overlay while the mouse button is down, and a 1-point outline in
// `controlBorder` (`muted` under the pointer), dashed when disabled.
struct QuendaTitleBarIconButtonStyle
{
    // A state the owner sets (a mode that is on), shown pressed in.
    bool pressed = false;

    // White on a pressed-in enabled button, `text` on other enabled ones, `muted` when disabled.
    QuendaColor foreground(bool enabled) const;
    void paint(QPainter &painter, const QAbstractButton &button) const;
};
