/*
 * Holds a pressed flag and combines it with the button's enabled, down and hover state to choose
 * colours. foreground picks the icon colour, and paint fills a rounded shape and draws its border.
 * Every token is resolved against the button's window scheme at paint time.
 */
#include "QuendaTitleBarIconButtonStyle.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAbstractButton>
#include <QPainter>

QuendaColor QuendaTitleBarIconButtonStyle::foreground(bool enabled) const
{
    if (!enabled)
        return QuendaTheme::muted();
    return pressed ? QuendaTheme::white() : QuendaTheme::text();
}

void QuendaTitleBarIconButtonStyle::paint(QPainter &painter, const QAbstractButton &button) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = QuendaShape::rounded(button.rect(), QuendaMetrics::controlRadius);
    const QPainterPath path = shape.path();
    const bool enabled = button.isEnabled();
    // Only an enabled, pressed button gets the selection fill; a disabled one stays on
    // controlSurface even when pressed.
    const QuendaColor &fill = enabled && pressed ? QuendaTheme::fillSelection() : QuendaTheme::controlSurface();
    painter.fillPath(path, fill.resolved(&button));
    if (enabled && button.isDown())
        painter.fillPath(path, QuendaTheme::hover().resolved(&button));
    // The border turns muted under the pointer; the button's WA_Hover attribute makes it repaint
    // as the pointer enters and leaves.
    const QuendaColor &border = button.underMouse() ? QuendaTheme::muted() : QuendaTheme::controlBorder();
    QuendaControlBorder::paint(painter, shape, border.resolved(&button), !enabled);
}
