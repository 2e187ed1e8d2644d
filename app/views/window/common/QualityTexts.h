#pragma once

#include "AppLanguage.h"
#include "QualityPreset.h"

#include <QString>

namespace pagrex {

// The names of the quality presets in the interface language.
namespace QualityTexts {

QString rawValue(QualityPreset preset);
// "High", "Balanced", "Compact".
QString title(QualityPreset preset, AppLanguage language);
// The resolution and what it is good for.
QString detail(QualityPreset preset, AppLanguage language);

} // namespace QualityTexts
} // namespace pagrex
