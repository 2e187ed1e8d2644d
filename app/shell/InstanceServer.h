#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QLocalServer;
class QLocalSocket;

namespace pagrex {

// The running instance's end of the single-instance socket: takes the messages of later
// launches (see InstanceMessage) and announces them. A malformed, oversized or stalled
// message closes its connection and announces nothing.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    explicit InstanceServer(QObject *parent = nullptr);

    // Listens on socketPath, reachable by this user only. The caller has made sure that no
    // live instance owns the path (listening takes the name over): a leftover socket of an
    // ended instance is removed first.
    bool listen(const QString &socketPath);

signals:
    // A later launch was given these files (absolute file URLs, in order, never empty).
    void filesOpened(const QList<QUrl> &urls);
    // A later launch was given no files.
    void reopenRequested();

private:
    void accept();
    void read(QLocalSocket *socket);

    QLocalServer *m_server;
};

} // namespace pagrex
