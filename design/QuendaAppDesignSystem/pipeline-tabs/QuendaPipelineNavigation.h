#pragma once

#include <optional>

// The keys that move the selection along a pipeline strip.
enum class QuendaPipelineNavigation { left, right, home, end };

class QuendaPipelineNavigations
{
public:
    QuendaPipelineNavigations() = delete;

    // The index `key` leads to from `from` among `count` tabs: left and right wrap around,
    // home is the first and end the last; nullopt when there are no tabs.
    static std::optional<int> target(QuendaPipelineNavigation key, int from, int count);
};
