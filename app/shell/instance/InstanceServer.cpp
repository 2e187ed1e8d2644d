#include "InstanceServer.h"

#include "InstanceMessage.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>

namespace pagrex {

namespace {
// A sender has this long to deliver its frames; then its connection is closed.
constexpr int connectionLifetimeMs = 10'000;
// After a failed accept, the waiting connection is tried again this much later.
constexpr int acceptRetryMs = 200;
} // namespace

InstanceServer::InstanceServer(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // QLocalServer only binds and listens here. Were it to accept, the first failed accept
    // would close it and delete the socket file, and the next launch would become a second
    // instance. It accepts nothing while no pending connection is allowed.
    m_server->setMaxPendingConnections(0);
}

bool InstanceServer::listen(const QString &socketPath)
{
    QLocalServer::removeServer(socketPath);
    if (!m_server->listen(socketPath))
        return false;
    // Accepting until nothing waits must not block.
    const int descriptor = int(m_server->socketDescriptor());
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    m_waiting = new QSocketNotifier(m_server->socketDescriptor(), QSocketNotifier::Read, this);
    connect(m_waiting, &QSocketNotifier::activated, this, &InstanceServer::accept);
    return true;
}

bool InstanceServer::isListening() const
{
    return m_server->isListening();
}

void InstanceServer::accept()
{
    while (m_openConnections < maximumConnections) {
        const int descriptor =
            ::accept4(int(m_server->socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor >= 0) {
            serve(descriptor);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Out of descriptors or memory: the connection stays queued and is tried again soon.
            m_waiting->setEnabled(false);
            QTimer::singleShot(acceptRetryMs, this,
                               [this] { m_waiting->setEnabled(m_openConnections < maximumConnections); });
        }
        return;
    }
    // The rest wait in the listening queue until a connection closes.
    m_waiting->setEnabled(false);
}

void InstanceServer::serve(int descriptor)
{
    auto *socket = new QLocalSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setReadBufferSize(InstanceMessage::headerSize + InstanceMessage::maximumPayloadSize);
    ++m_openConnections;
    connect(socket, &QObject::destroyed, this, [this] {
        --m_openConnections;
        m_waiting->setEnabled(true);
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    QTimer::singleShot(connectionLifetimeMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    read(socket);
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
        if (socket->bytesAvailable() < InstanceMessage::headerSize + qint64(size))
            return;
        socket->skip(InstanceMessage::headerSize);
        const std::optional<QStringList> paths = InstanceMessage::decode(socket->read(size));
        if (!paths) {
            socket->abort();
            return;
        }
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
