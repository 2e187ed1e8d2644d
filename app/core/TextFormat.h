#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace pagrex {

// printf-style formats for the localized texts, checked: a format can never read more
// values than it is given, nor read a value as the wrong kind.
//
// Placeholders: %d takes an integer, %s a text, %% writes a percent sign. %2$s (any position
// from 1) picks a value by position, so a translation may reorder them; placeholders without
// a position take the values in order. A placeholder whose value is missing or of the other
// kind is left in the text as written; any other use of % is copied unchanged.
namespace TextFormat {

using Argument = std::variant<std::int64_t, QString>;

QString apply(const QString &format, const std::vector<Argument> &arguments);

// The values a format reads: position (from 1) to kind ('d' or 's'). Two formats that read
// the same values return equal maps.
std::map<int, char> placeholders(const QString &format);

} // namespace TextFormat
} // namespace pagrex
