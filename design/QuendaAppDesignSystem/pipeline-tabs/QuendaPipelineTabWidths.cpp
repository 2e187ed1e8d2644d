#include "QuendaPipelineTabWidths.h"

#include <algorithm>
#include <numeric>

namespace {
constexpr qreal keptWidth = 22;
constexpr qreal minimumWidth = 44;
} // namespace

QList<qreal> QuendaPipelineTabWidths::allocate(const QList<qreal> &natural, std::optional<qreal> room, qreal spacing)
{
    if (!room)
        return natural;
    const qreal needed =
        std::accumulate(natural.begin(), natural.end(), 0.0) + spacing * std::max<qsizetype>(natural.size() - 1, 0);
    if (needed <= *room + 0.5)
        return natural;
    qreal shrinkable = 0;
    for (qreal width : natural)
        shrinkable += std::max(width - keptWidth, 0.0);
    const qreal excess = needed - *room;
    const qreal ratio = shrinkable >= 1 ? excess / shrinkable : excess;
    QList<qreal> widths;
    widths.reserve(natural.size());
    for (qreal width : natural)
        widths.append(std::max(width - std::max(width - keptWidth, 0.0) * std::min(ratio, 1.0), minimumWidth));
    return widths;
}
