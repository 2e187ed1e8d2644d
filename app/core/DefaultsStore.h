#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace pagrex {

// The per-user defaults store: QSettings in a JSON format of our own, because the INI
// format turns every value into text and a stored boolean must stay a boolean.
namespace DefaultsStore {

// The JSON format, registered with QSettings on first use. A file holds one JSON object
// whose members are the settings keys.
QSettings::Format jsonFormat();

// Opens the store kept in filePath. Anything there that is not a readable file of settings
// (a damaged file, a folder, a FIFO) is renamed aside first (its name gains ".damaged-" and
// the time), so the store starts from its defaults and the user's old file is still there to
// look at. A symbolic link to a file is followed, so writing goes through it; it is the
// file behind the link that is set aside when damaged, the link itself when it leads to
// anything else. What cannot be moved aside (in a read-only folder) is never written over:
// the store then holds its values in memory only. Never blocks on what it finds there.
std::unique_ptr<QSettings> open(const QString &filePath);

// The value stored under key when it is text; nothing when it is missing or of another type.
std::optional<QString> text(const QSettings &defaults, const QString &key);

// Assigns value to key and saves the store at once. A store that cannot be saved (a read-only
// configuration folder, a full disk) still holds the value for the rest of the process; its
// first such failure is announced by Notices::saveFailed.
void write(QSettings &defaults, const QString &key, const QVariant &value);

// Where a program called name keeps its user's store: ~/.config/name/name.json, under
// XDG_CONFIG_HOME when that is set.
QString userFilePath(const QString &name);

// Where the process's own store lives: ~/.config/pagrex/pagrex.json, under XDG_CONFIG_HOME
// when that is set.
QString standardFilePath();

// The process's own store at standardFilePath(), opened as open() does on first use and kept
// until the process ends. Main thread only.
QSettings &standard();

// What the stores have to tell the application.
class Notices : public QObject
{
    Q_OBJECT

public:
    static Notices &shared();

signals:
    // A change could not be saved; once per store.
    void saveFailed();
};

} // namespace DefaultsStore
} // namespace pagrex
