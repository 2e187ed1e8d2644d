#pragma once

#include "AppLanguage.h"
#include "TextFormat.h"

#include <QString>

#include <vector>

namespace pagrex {

// The localized texts of the interface, compiled into the program's resources.
namespace L10n {

// The text of key in language; the key itself when there is none (see StringTables).
// Looked up at every call, so a change of language shows in every text built afterwards.
QString text(const QString &key, AppLanguage language);

// text(key, language) used as a format for the values (see TextFormat).
QString format(const QString &key, AppLanguage language, const std::vector<TextFormat::Argument> &arguments);

} // namespace L10n
} // namespace pagrex
