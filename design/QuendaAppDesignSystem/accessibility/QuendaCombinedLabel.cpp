/*
 * Builds one spoken label for a widget and its descendants.
 */
#include "QuendaCombinedLabel.h"

#include <QuendaAppDesignSystem/text/QuendaText.h>

#include <QWidget>

QString quendaCombinedLabel(const QWidget *widget)
{
    // An accessible name or QuendaText text ends the descent, so nothing below such a widget is
    // read.
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (const auto *text = qobject_cast<const QuendaText *>(widget))
        return text->text();
    QStringList parts;
    for (const QObject *child : widget->children()) {
        const auto *childWidget = qobject_cast<const QWidget *>(child);
        // Child windows such as popups are skipped, and empty labels are dropped. Labels are
        // joined with single spaces in children() order; a widget with no labels below it gives an
        // empty string.
        if (!childWidget || childWidget->isWindow())
            continue;
        const QString part = quendaCombinedLabel(childWidget);
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}
