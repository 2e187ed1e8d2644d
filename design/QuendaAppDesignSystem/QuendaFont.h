#pragma once

#include <QFont>
#include <QString>

// Fonts by size in points and weight on the 100-900 scale.
class QuendaFont
{
public:
    QuendaFont() = delete;

    // The interface font at `size` points with the weight mapped by platformWeight().
    static QFont system(qreal size, qreal weight);
    // Menlo when installed, else the system's fixed-width font; semibold from weight 600.
    static QFont monospaced(qreal size, qreal weight);

    // Below 450 regular, below 550 medium, below 625 semibold, below 675 a weight between
    // semibold and bold (650), else bold.
    static int platformWeight(qreal weight);
    // The face asked for first by monospaced(): "Menlo-Bold" from weight 600, else "Menlo-Regular".
    static QString monospacedFaceName(qreal weight);
};
