#include "QuendaPanelWidth.h"

#include <algorithm>
#include <stdexcept>

QuendaPanelWidth::QuendaPanelWidth(double minimum, double standard, double maximum)
    : m_minimum(minimum)
    , m_standard(standard)
    , m_maximum(maximum)
{
    // The comparisons are false for NaN, so a NaN bound fails them too.
    if (!(minimum > 0 && minimum <= standard && standard <= maximum))
        throw std::invalid_argument("panel width policy needs 0 < minimum <= standard <= maximum");
}

double QuendaPanelWidth::clamped(double width) const
{
    // Written so that NaN, which compares false, lands on the minimum.
    const double atLeastMinimum = m_minimum <= width ? width : m_minimum;
    return std::min(atLeastMinimum, m_maximum);
}

double QuendaPanelWidth::resized(double start, double horizontalTranslation, QuendaPanelEdge edge) const
{
    // Dragging a right-hand edge to the right widens the panel; a left-hand edge to the left.
    const double change = edge == QuendaPanelEdge::trailing ? horizontalTranslation : -horizontalTranslation;
    return clamped(start + change);
}

double QuendaPanelWidth::adjusted(double start, double horizontalDelta, QuendaPanelEdge edge) const
{
    return resized(start, horizontalDelta, edge);
}
