/*
 * Walks from a widget up through its parents to the first one that is a QuendaForegroundSource or
 * holds a colour from setColor, falling back to the theme text colour; setColor stores that
 * dynamic property and repaints.
 */
#include "QuendaForeground.h"

#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QVariant>
#include <QWidget>

namespace {
const char *const foregroundProperty = "quendaForeground";
}

void QuendaForeground::setColor(QWidget *widget, const QuendaColor &color)
{
    widget->setProperty(foregroundProperty, QVariant::fromValue(color));
    widget->update();
}

QColor QuendaForeground::resolve(const QWidget *widget)
{
    // The walk ends at the first window, the starting widget included.
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (const auto *source = dynamic_cast<const QuendaForegroundSource *>(w))
            return source->foregroundColor().resolved(widget);
        const QVariant own = w->property(foregroundProperty);
        if (own.isValid())
            return own.value<QuendaColor>().resolved(widget);
    }
    return QuendaTheme::text().resolved(widget);
}
