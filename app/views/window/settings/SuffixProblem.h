#pragma once

#include "AppLanguage.h"

#include <QString>

#include <optional>

namespace pagrex {

// Why the engine would refuse `suffix` when it names an output (empty once trimmed, or holding
// a slash or a colon), in `language`; nothing when it takes it.
std::optional<QString> suffixProblem(const QString &suffix, AppLanguage language);

} // namespace pagrex
