#pragma once

#include "AppLanguage.h"

#include <QString>

#include <cstdint>

namespace pagrex {

// A byte count by the engine's one rule (ByteCount.h: decimal units, whole bytes below 1 kB,
// tenths from kB up), written with the language's decimal separator ("1.5 MB", "1,5 MB").
QString byteCountText(std::int64_t byteCount, AppLanguage language);

} // namespace pagrex
