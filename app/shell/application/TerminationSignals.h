#pragma once

#include <QObject>

class QSocketNotifier;

namespace pagrex {

// Turns the signals that ask the process to end (SIGTERM at logout or from kill, SIGHUP when
// its terminal goes away, SIGINT for Ctrl-C) into a Qt signal on the main thread, so that the
// application can quit as it does from its menu: a run is cancelled after its page and leaves
// no file behind. One instance at a time; it puts the default handlers back when it goes.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    // signalNumber arrived; emitted once per delivery, in the order they came.
    void received(int signalNumber);

private:
    void readPending();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace pagrex
