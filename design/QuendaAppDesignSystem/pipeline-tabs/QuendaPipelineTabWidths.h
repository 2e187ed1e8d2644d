#pragma once

#include <QList>

#include <optional>

// How a pipeline strip shares its room among tabs that do not fit.
class QuendaPipelineTabWidths
{
public:
    QuendaPipelineTabWidths() = delete;

    // The natural widths when they fit in `room` (within half a point) or there is no room
    // given; otherwise every tab gives up the same share of its width above 22 points, and no
    // tab becomes narrower than 44 points nor than its floor (what it cannot give up: its
    // symbol and badge), the others giving up more instead. The row overflows only when every
    // tab is at its least.
    static QList<qreal> allocate(const QList<qreal> &natural, std::optional<qreal> room, qreal spacing,
                                 const QList<qreal> &floors = {});
};
