#pragma once

#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineBadge.h>

#include <optional>

// One tab of a pipeline strip. `id` is its identity and the value the selection holds.
struct QuendaPipelineTab
{
    QString id;
    QString title;
    // A symbol image name shown before the title.
    std::optional<QString> systemImage;
    std::optional<QuendaPipelineBadge> badge;
    // Shows a close button and accepts the delete keys.
    bool closable = false;

    friend bool operator==(const QuendaPipelineTab &, const QuendaPipelineTab &) = default;
};

size_t qHash(const QuendaPipelineTab &tab, size_t seed = 0);
