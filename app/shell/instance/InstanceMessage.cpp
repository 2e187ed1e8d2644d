/*
 * Encodes path lists into length-prefixed JSON frames and decodes received payloads, rejecting
 * anything but an object with a single files array of absolute strings without NUL. encode splits
 * long lists across frames by an upper bound on each path's JSON size; payloadSize reads the
 * four-byte big-endian header.
 */
#include "InstanceMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

namespace pagrex::InstanceMessage {

namespace {
const QString filesKey = QStringLiteral("files");

bool isAcceptablePath(const QString &path)
{
    // A NUL character would end the path early for any C file call, so it is refused along with
    // relative paths.
    return path.startsWith(QLatin1Char('/')) && !path.contains(QChar(u'\0'));
}

QByteArray frame(const QJsonArray &paths)
{
    const QByteArray payload = QJsonDocument(QJsonObject{{filesKey, paths}}).toJson(QJsonDocument::Compact);
    QByteArray header(headerSize, '\0');
    // The header holds the payload size: 300 bytes become 00 00 01 2C.
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(payload.size()), header.data());
    return header + payload;
}
} // namespace

QList<QByteArray> encode(const QStringList &paths)
{
    // A path costs at most six bytes per character in JSON plus quotes and a comma; a batch
    // is closed before that could pass the limit. The command line of one launch rarely
    // needs more than one.
    QList<QByteArray> frames;
    QJsonArray batch;
    // The bound starts at 32 to cover the surrounding object and its key.
    qsizetype batchBound = 32;
    for (const QString &path : paths) {
        const qsizetype pathBound = path.size() * 6 + 3;
        // A path is always added to an empty batch, so the loop moves on even when one path alone
        // passes the bound.
        if (!batch.isEmpty() && batchBound + pathBound > qsizetype(maximumPayloadSize)) {
            frames.append(frame(batch));
            batch = QJsonArray();
            batchBound = 32;
        }
        batch.append(path);
        batchBound += pathBound;
    }
    // With no paths, one empty frame is still sent; the receiver takes it as a request to reopen.
    if (!batch.isEmpty() || frames.isEmpty())
        frames.append(frame(batch));
    return frames;
}

std::uint32_t payloadSize(const QByteArray &header)
{
    Q_ASSERT(header.size() == headerSize);
    return qFromBigEndian<std::uint32_t>(header.constData());
}

std::optional<QStringList> decode(const QByteArray &payload)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.size() != 1 || !object.value(filesKey).isArray())
        return std::nullopt;
    QStringList paths;
    for (const QJsonValue &value : object.value(filesKey).toArray()) {
        // One bad entry rejects the whole payload; no path is dropped on its own.
        if (!value.isString() || !isAcceptablePath(value.toString()))
            return std::nullopt;
        paths.append(value.toString());
    }
    return paths;
}

} // namespace pagrex::InstanceMessage
