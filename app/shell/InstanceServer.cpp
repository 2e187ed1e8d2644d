/*
 * Serves the single-instance local socket. Each connection reads length-prefixed frames, checks
 * the size limit, decodes a list of paths and acknowledges the frame. It then announces either the
 * opened files or a reopen. Oversized or undecodable frames, and connections still open after the
 * lifetime limit, are aborted.
 */
#include "InstanceServer.h"

#include "InstanceMessage.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace pagrex {

namespace {
// A sender has this long to deliver its frames; then its connection is closed.
constexpr int connectionLifetimeMs = 10'000;
} // namespace

InstanceServer::InstanceServer(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // Only the same user may connect to the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

bool InstanceServer::listen(const QString &socketPath)
{
    // Removes a socket file left behind by an ended instance; otherwise listen would fail on the
    // taken name.
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

void InstanceServer::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // The read buffer is capped at one maximal frame, matching the frame-by-frame reading.
        socket->setReadBufferSize(InstanceMessage::headerSize + InstanceMessage::maximumPayloadSize);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // The timer is parented to the socket, so it is dropped if the socket is deleted first.
        QTimer::singleShot(connectionLifetimeMs, socket, [socket] { socket->abort(); });
        // Data may have arrived before readyRead was connected, so the socket is read at once.
        read(socket);
    }
}

void InstanceServer::read(QLocalSocket *socket)
{
    // Frame by frame, reading no further than the frame at hand, so a connection never holds
    // more than one frame in memory.
    while (socket->bytesAvailable() >= InstanceMessage::headerSize) {
        const std::uint32_t size = InstanceMessage::payloadSize(socket->peek(InstanceMessage::headerSize));
        if (size > InstanceMessage::maximumPayloadSize) {
            socket->abort();
            return;
        }
        // An incomplete frame stays in the socket until the next readyRead.
        if (socket->bytesAvailable() < InstanceMessage::headerSize + qint64(size))
            return;
        socket->skip(InstanceMessage::headerSize);
        const std::optional<QStringList> paths = InstanceMessage::decode(socket->read(size));
        if (!paths) {
            socket->abort();
            return;
        }
        // The acknowledgement is sent once the frame has decoded, before anything is announced.
        socket->putChar(InstanceMessage::acknowledgement);
        if (paths->isEmpty()) {
            emit reopenRequested();
            continue;
        }
        QList<QUrl> urls;
        for (const QString &path : *paths)
            urls.append(QUrl::fromLocalFile(path));
        emit filesOpened(urls);
    }
}

} // namespace pagrex
