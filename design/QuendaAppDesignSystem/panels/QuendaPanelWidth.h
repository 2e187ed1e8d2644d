#pragma once

#include <QuendaAppDesignSystem/panels/QuendaPanelEdge.h>

// A panel's width policy: minimum, standard and maximum width in points, and the arithmetic
// that keeps a width inside them.
class QuendaPanelWidth
{
public:
    // Requires 0 < minimum <= standard <= maximum, none of them NaN; throws
    // std::invalid_argument otherwise (a programming error of the caller).
    QuendaPanelWidth(double minimum, double standard, double maximum);

    double minimum() const { return m_minimum; }
    double standard() const { return m_standard; }
    double maximum() const { return m_maximum; }

    // `width` limited to [minimum, maximum]; NaN gives the minimum.
    double clamped(double width) const;
    // The width after the pointer moved `horizontalTranslation` points (positive to the right)
    // from where a drag of the handle on `edge` began at `start`, clamped.
    double resized(double start, double horizontalTranslation, QuendaPanelEdge edge) const;
    // The same operation as resized().
    double adjusted(double start, double horizontalDelta, QuendaPanelEdge edge) const;

    friend bool operator==(const QuendaPanelWidth &, const QuendaPanelWidth &) = default;

private:
    double m_minimum;
    double m_standard;
    double m_maximum;
};
