#pragma once

#include "AppLanguage.h"
#include "ColourMode.h"
#include "QualityPreset.h"

#include <QString>

namespace pagrex {

// The names of the quality presets and the colour modes in the interface language.
namespace QualityTexts {

QString rawValue(QualityPreset preset);
// "High", "Balanced", "Compact".
QString title(QualityPreset preset, AppLanguage language);
// The resolution and what it is good for.
QString detail(QualityPreset preset, AppLanguage language);

QString rawValue(ColourMode mode);
// "Colour", "Grey", "Black & white".
QString title(ColourMode mode, AppLanguage language);
// What the mode keeps and what it is good for.
QString detail(ColourMode mode, AppLanguage language);

} // namespace QualityTexts
} // namespace pagrex
