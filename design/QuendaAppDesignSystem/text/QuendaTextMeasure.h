#pragma once

#include <QString>

// Width of a one-line text in QuendaFont, rounded up to whole points.
class QuendaTextMeasure
{
public:
    QuendaTextMeasure() = delete;

    static qreal width(const QString &text, qreal size, qreal weight);
    static qreal monoWidth(const QString &text, qreal size, qreal weight);
};

// The same widths, unrounded.
class QuendaTextMetrics
{
public:
    QuendaTextMetrics() = delete;

    static qreal width(const QString &text, qreal size, qreal weight);
    static qreal monospacedWidth(const QString &text, qreal size);
};
