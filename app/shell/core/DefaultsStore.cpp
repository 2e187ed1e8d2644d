#include "DefaultsStore.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace pagrex::DefaultsStore {

namespace {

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

} // namespace

QSettings::Format jsonFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

std::unique_ptr<QSettings> open(const QString &filePath)
{
    // QSettings skips a file it cannot open and would later write over it: test that first.
    if (QFile file(filePath); !file.exists() || file.open(QIODevice::ReadOnly)) {
        file.close();
        auto settings = std::make_unique<QSettings>(filePath, jsonFormat());
        if (settings->status() == QSettings::NoError)
            return settings;
    }
    // Keep the damaged file for the user rather than writing over it with the next setting.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QFile::rename(filePath, filePath + QStringLiteral(".damaged-") + stamp);
    return std::make_unique<QSettings>(filePath, jsonFormat());
}

std::optional<QString> text(const QSettings &defaults, const QString &key)
{
    const QVariant value = defaults.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

QSettings &standard()
{
    static const std::unique_ptr<QSettings> store = open(
        QSettings(jsonFormat(), QSettings::UserScope, QStringLiteral("pagrex"), QStringLiteral("pagrex")).fileName());
    return *store;
}

} // namespace pagrex::DefaultsStore
