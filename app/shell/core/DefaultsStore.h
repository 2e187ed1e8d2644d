#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace pagrex {

// The per-user defaults store: QSettings in a JSON format of our own, because the INI
// format turns every value into text and a stored boolean must stay a boolean.
namespace DefaultsStore {

// The JSON format, registered with QSettings on first use. A file holds one JSON object
// whose members are the settings keys.
QSettings::Format jsonFormat();

// Opens the store kept in filePath. A file that exists but cannot be read or parsed is
// renamed aside first (its name gains ".damaged-" and the time), so the store starts
// from its defaults and the user's old file is still there to look at.
std::unique_ptr<QSettings> open(const QString &filePath);

// The value stored under key when it is text; nothing when it is missing or of another type.
std::optional<QString> text(const QSettings &defaults, const QString &key);

// The process's own store, ~/.config/pagrex/pagrex.json (under XDG_CONFIG_HOME when set),
// opened as open() does on first use and kept until the process ends. Main thread only.
QSettings &standard();

} // namespace DefaultsStore
} // namespace pagrex
