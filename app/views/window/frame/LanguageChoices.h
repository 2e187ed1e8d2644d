#pragma once

#include "AppLanguage.h"

#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenu.h>

#include <QList>
#include <QString>

namespace pagrex {

// How the language selector and menu see the interface language: as a code.
namespace LanguageChoices {

// "it" for Italian, "en" otherwise.
QString code(AppLanguage language);
// Italian for exactly "it", English for any other code.
AppLanguage languageForCode(const QString &code);
// The menu's entries, English then Italian, titled in `language`.
QList<QuendaLanguageChoice> choices(AppLanguage language);
// The current language's name, as the selector reads it out.
QString title(AppLanguage language);

} // namespace LanguageChoices
} // namespace pagrex
