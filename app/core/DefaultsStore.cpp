#include "DefaultsStore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagrex::DefaultsStore {

namespace {

// Remembered on the store itself, so that each store announces its first failure only.
const char *const saveFailureAnnounced = "pagrexSaveFailureAnnounced";

bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray bytes = device.readAll();
    // A file left empty holds no settings; it is not damaged.
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    for (auto member = object.begin(); member != object.end(); ++member)
        map.insert(member.key(), member.value().toVariant());
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    QJsonObject object;
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        object.insert(entry.key(), QJsonValue::fromVariant(entry.value()));
    return device.write(QJsonDocument(object).toJson()) >= 0;
}

enum class Found { nothing, readableFile, somethingElse };

// Looks without blocking: QSettings would wait forever reading a FIFO, so nothing but a
// readable regular file (or nothing at all) may reach it.
Found lookAt(const QString &filePath)
{
    const int descriptor =
        ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? Found::nothing : Found::somethingElse;
    struct stat status;
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    ::close(descriptor);
    return regular ? Found::readableFile : Found::somethingElse;
}

// Renames aside what is in the way: the file a link leads to when that is a regular file,
// else what the path itself names. A plain rename, since Qt's would fall back to copying,
// which would read a FIFO. Returns whether the path is free now.
bool setAside(const QString &filePath)
{
    const QFileInfo info(filePath);
    const QString victim = info.isSymLink() && info.isFile() ? info.canonicalFilePath() : filePath;
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QByteArray from = QFile::encodeName(victim);
    // Never over an earlier copy: a second damaged file within the same second gets a number.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        QString aside = victim + QStringLiteral(".damaged-") + stamp;
        if (attempt > 1)
            aside += QLatin1Char('-') + QString::number(attempt);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(aside).constData(), RENAME_NOREPLACE) ==
            0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace

QSettings::Format jsonFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

std::unique_ptr<QSettings> open(const QString &filePath)
{
    const Found found = lookAt(filePath);
    if (found != Found::somethingElse) {
        auto settings = std::make_unique<QSettings>(filePath, jsonFormat());
        if (settings->status() == QSettings::NoError)
            return settings;
    }
    // Keep what is there for the user rather than writing over it with the next setting.
    if (setAside(filePath))
        return std::make_unique<QSettings>(filePath, jsonFormat());
    // It cannot even be moved (a read-only folder): a store without a file keeps the values
    // in memory, and its first save fails and is announced.
    return std::make_unique<QSettings>(QString(), jsonFormat());
}

std::optional<QString> text(const QSettings &defaults, const QString &key)
{
    const QVariant value = defaults.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

void write(QSettings &defaults, const QString &key, const QVariant &value)
{
    defaults.setValue(key, value);
    defaults.sync();
    // The status keeps the first error it met, so a failed save stays visible here.
    if (defaults.status() == QSettings::NoError || defaults.property(saveFailureAnnounced).toBool())
        return;
    defaults.setProperty(saveFailureAnnounced, true);
    emit Notices::shared().saveFailed();
}

QString userFilePath(const QString &name)
{
    // Where QSettings keeps the user's settings of organisation and application name, worked
    // out without making a QSettings: one made on the same path earlier would leave its
    // reading of the file in Qt's cache, and open() would miss a damaged file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + name +
           QLatin1Char('/') + name + QStringLiteral(".json");
}

QString standardFilePath()
{
    return userFilePath(QStringLiteral("pagrex"));
}

QSettings &standard()
{
    static const std::unique_ptr<QSettings> store = open(standardFilePath());
    return *store;
}

Notices &Notices::shared()
{
    static Notices notices;
    return notices;
}

} // namespace pagrex::DefaultsStore
