#pragma once

#include "AppLanguage.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pagrex {

class PDFProcessingViewModel;

// The footer's texts about the whole queue, in the interface language.
namespace QueueSummary {

// What the queue or the running work amounts to: "3 files to flatten", "Flattening…".
QString summary(const PDFProcessingViewModel &model, AppLanguage language);
// The output size once every file is saved, else the estimate, else the source size;
// nothing for an empty queue.
std::optional<QString> sizeLine(const PDFProcessingViewModel &model, AppLanguage language);
// "Flatten" for at most one queued file, "Flatten 3 Files" for more.
QString primaryActionTitle(const PDFProcessingViewModel &model, AppLanguage language);
// The sum of the saved jobs' output sizes.
std::int64_t savedOutputByteCount(const PDFProcessingViewModel &model);

} // namespace QueueSummary
} // namespace pagrex
