#pragma once

#include <QFont>
#include <QString>

// Fonts by size in points and weight on the 100-900 scale.
class QuendaFont
{
public:
    QuendaFont() = delete;

    // The interface font at `size` points with the weight mapped by platformWeight(): the
    // typeface chosen with useTypeface(), else the desktop's font.
    static QFont system(qreal size, qreal weight);
    // Makes `family` the interface font when the machine has it, and returns whether it does.
    // The design system's weights need a family with faces between regular and bold (a desktop
    // font often has only those two). An empty or missing family leaves the desktop's font.
    // In a widget application the toolkit's own menus, tooltips and dialogs take it too.
    static bool useTypeface(const QString &family);
    // The typeface the design system is drawn in, with a face for each of its weights but 650
    // (Debian: fonts-inter). Programs pass it to useTypeface() at start-up.
    static QString preferredTypeface() { return QStringLiteral("Inter"); }
    // Menlo when installed, else fixedPitchFallback(), else the system's fixed-width font; bold
    // (semibold for the system's font) from weight 600.
    static QFont monospaced(qreal size, qreal weight);
    // The fixed-pitch family asked for when Menlo is missing (Debian: fonts-dejavu-core).
    static QString fixedPitchFallback() { return QStringLiteral("DejaVu Sans Mono"); }

    // Below 450 regular, below 550 medium, below 625 semibold, below 675 a weight between
    // semibold and bold (650), else bold.
    static int platformWeight(qreal weight);
    // The face asked for first by monospaced(): "Menlo-Bold" from weight 600, else "Menlo-Regular".
    static QString monospacedFaceName(qreal weight);
};
