/*
 * Maps a navigation key and current index to a target index; from 0 among 4 tabs, left gives
 * wrap(3) = 3, and from 3, right gives wrap(4) = 0.
 */
#include "QuendaPipelineNavigation.h"

std::optional<int> QuendaPipelineNavigations::target(QuendaPipelineNavigation key, int from, int count)
{
    if (count <= 0)
        return std::nullopt;
    // C++'s remainder keeps the dividend's sign; bring it into [0, count).
    const auto wrap = [count](int index) { return ((index % count) + count) % count; };
    switch (key) {
    case QuendaPipelineNavigation::left: return wrap(from + count - 1);
    case QuendaPipelineNavigation::right: return wrap(from + 1);
    case QuendaPipelineNavigation::home: return 0;
    case QuendaPipelineNavigation::end: return count - 1;
    }
    return std::nullopt;
}
