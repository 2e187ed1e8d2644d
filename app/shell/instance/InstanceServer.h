#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QLocalServer;
class QLocalSocket;
class QSocketNotifier;

namespace pagrex {

// The running instance's end of the single-instance socket: takes the messages of later
// launches (see InstanceMessage) and announces them. A malformed, oversized or stalled
// message closes its connection and announces nothing. At most maximumConnections are open at
// once; later ones wait, the first come are served first. A connection that cannot be accepted
// (the process is out of file descriptors) waits too: the socket keeps being served.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int maximumConnections = 16;

    explicit InstanceServer(QObject *parent = nullptr);

    // Listens on socketPath, reachable by this user only. The caller has made sure that no
    // live instance owns the path (listening takes the name over): a leftover socket of an
    // ended instance is removed first.
    bool listen(const QString &socketPath);
    bool isListening() const;

signals:
    // A later launch was given these files (absolute file URLs, in order, never empty).
    void filesOpened(const QList<QUrl> &urls);
    // A later launch was given no files.
    void reopenRequested();

private:
    void accept();
    void serve(int descriptor);
    void read(QLocalSocket *socket);

    QLocalServer *m_server;
    QSocketNotifier *m_waiting = nullptr;
    int m_openConnections = 0;
};

} // namespace pagrex
