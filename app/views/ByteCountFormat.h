#pragma once

#include "AppLanguage.h"

#include <QString>

#include <cstdint>

namespace pagrex {

// A byte count the way file managers show it: decimal units (1 kB = 1000 bytes), whole bytes
// below 1 kB, one decimal from kB up, written with the language's decimal separator
// ("1.5 MB", "1,5 MB"). Negative counts show as 0 B.
QString byteCountText(std::int64_t byteCount, AppLanguage language);

} // namespace pagrex
