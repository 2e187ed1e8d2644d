#include "QuendaPipelineTabWidths.h"

#include <algorithm>
#include <numeric>

namespace {
constexpr qreal keptWidth = 22;
constexpr qreal minimumWidth = 44;
} // namespace

QList<qreal> QuendaPipelineTabWidths::allocate(const QList<qreal> &natural, std::optional<qreal> room, qreal spacing,
                                               const QList<qreal> &floors)
{
    if (!room)
        return natural;
    const qreal spacings = spacing * std::max<qsizetype>(natural.size() - 1, 0);
    if (std::accumulate(natural.begin(), natural.end(), 0.0) + spacings <= *room + 0.5)
        return natural;
    QList<qreal> least;
    for (qsizetype i = 0; i < natural.size(); ++i)
        least.append(std::max(minimumWidth, std::min(floors.value(i), natural.at(i))));
    // The tabs that would shrink below what they keep hold there, and the others give up the
    // rest between them, until none is below: the row overflows only when all of them hold.
    QList<bool> held(natural.size(), false);
    QList<qreal> widths;
    for (bool changed = true; changed;) {
        qreal needed = spacings;
        qreal shrinkable = 0;
        for (qsizetype i = 0; i < natural.size(); ++i) {
            needed += held.at(i) ? least.at(i) : natural.at(i);
            shrinkable += held.at(i) ? 0 : std::max(natural.at(i) - keptWidth, 0.0);
        }
        const qreal excess = std::max(needed - *room, 0.0);
        const qreal ratio = std::min(shrinkable >= 1 ? excess / shrinkable : excess, 1.0);
        widths.clear();
        changed = false;
        for (qsizetype i = 0; i < natural.size(); ++i) {
            const qreal width = natural.at(i) - std::max(natural.at(i) - keptWidth, 0.0) * ratio;
            if (!held.at(i) && width < least.at(i))
                held[i] = changed = true;
            widths.append(held.at(i) ? least.at(i) : width);
        }
    }
    return widths;
}
