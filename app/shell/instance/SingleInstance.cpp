/*
 * Decides this launch's role under a lock file beside the socket: it connects to a running
 * instance and hands the paths over when one answers, or otherwise makes the server listen. The
 * hand-over writes every frame, then waits up to handOverTimeoutMs in all for one acknowledgement
 * byte per frame.
 */
#include "SingleInstance.h"

#include "InstanceMessage.h"
#include "InstanceServer.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace pagrex {

namespace {
// How long a later launch waits for the running instance to take its files.
constexpr int handOverTimeoutMs = 5'000;

SingleInstance::Role handOver(QLocalSocket &socket, const QStringList &filePaths)
{
    const QList<QByteArray> frames = InstanceMessage::encode(filePaths);
    for (const QByteArray &frame : frames)
        socket.write(frame);
    // Waiting to read also sends what is still buffered.
    const QDeadlineTimer deadline(handOverTimeoutMs);
    // The deadline is shared across the waits, so the whole exchange takes at most five seconds,
    // not five per frame.
    while (socket.bytesAvailable() < frames.size()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return SingleInstance::Role::notHandedOver;
    }
    const QByteArray answers = socket.read(frames.size());
    // Fewer bytes, or any byte other than the acknowledgement, count as not handed over.
    return answers == QByteArray(frames.size(), InstanceMessage::acknowledgement) ? SingleInstance::Role::handedOver
                                                                                  : SingleInstance::Role::notHandedOver;
}
} // namespace

QString SingleInstance::defaultSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/pagrex.socket");
}

SingleInstance::Role SingleInstance::start(const QString &socketPath, const QStringList &filePaths,
                                           InstanceServer &server)
{
    QLockFile lock(socketPath + QStringLiteral(".lock"));
    // When another launch holds the lock past the timeout, this one neither connects nor serves
    // and goes on alone.
    if (!lock.tryLock(handOverTimeoutMs))
        return Role::alone;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (socket.waitForConnected(handOverTimeoutMs)) {
        // Only serving the socket needs the lock, so it is released before the hand-over.
        lock.unlock();
        return handOver(socket, filePaths);
    }
    // The lock is still held here, so a launch at the same moment waits until listen is done and
    // then connects to this one.
    return server.listen(socketPath) ? Role::primary : Role::alone;
}

} // namespace pagrex
