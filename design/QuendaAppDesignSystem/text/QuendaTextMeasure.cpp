/*
 * Measures the width of a one-line text in the fonts QuendaFont builds. QuendaTextMetrics returns
 * the raw advances, and QuendaTextMeasure rounds them up, so 57.2 becomes 58.
 */
#include "QuendaTextMeasure.h"

#include <QuendaAppDesignSystem/text/QuendaFont.h>

#include <QFontMetricsF>
#include <QtMath>

qreal QuendaTextMeasure::width(const QString &text, qreal size, qreal weight)
{
    return qCeil(QuendaTextMetrics::width(text, size, weight));
}

qreal QuendaTextMeasure::monoWidth(const QString &text, qreal size, qreal weight)
{
    // Uses the given weight; monospacedWidth() always measures at weight 400.
    return qCeil(QFontMetricsF(QuendaFont::monospaced(size, weight)).horizontalAdvance(text));
}

qreal QuendaTextMetrics::width(const QString &text, qreal size, qreal weight)
{
    return QFontMetricsF(QuendaFont::system(size, weight)).horizontalAdvance(text);
}

qreal QuendaTextMetrics::monospacedWidth(const QString &text, qreal size)
{
    return QFontMetricsF(QuendaFont::monospaced(size, 400)).horizontalAdvance(text);
}
