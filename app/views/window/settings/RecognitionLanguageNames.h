#pragma once

#include "AppLanguage.h"

#include <QString>
#include <QStringList>

namespace pagrex {

// What people call Tesseract's language packs, named as "eng", "chi_sim" or "srp_latn".
namespace RecognitionLanguageNames {

// The language's name: in English in the English interface; in its own language otherwise, as
// Qt knows no Italian names ("Deutsch", "Italiano"), its English name where Qt has no native
// one either. A script or variant the name carries follows in brackets ("Chinese (Simplified)",
// "Srpski (alfabeto latino)"); a name Qt does not know is shown as it is.
QString title(const QString &code, AppLanguage language);

// The names of codes, each once, sorted by title as the interface language sorts.
QStringList sortedByTitle(QStringList codes, AppLanguage language);

} // namespace RecognitionLanguageNames
} // namespace pagrex
