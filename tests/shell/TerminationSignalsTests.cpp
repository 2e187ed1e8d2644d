#include "TerminationSignals.h"

#include "QtTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace pagrex {

class TerminationSignalsTests : public QObject
{
    Q_OBJECT

private slots:
    void signalsArriveOnTheEventLoopInOrder()
    {
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        // Without the handler, each of these would end the test program.
        for (int signalNumber : {SIGTERM, SIGHUP, SIGINT})
            QCOMPARE(std::raise(signalNumber), 0);
        // Nothing is emitted from inside the handler: only the event loop delivers them.
        QCOMPARE(received.size(), 0);
        QTRY_COMPARE(received.size(), 3);
        QCOMPARE(received.at(0).at(0).toInt(), SIGTERM);
        QCOMPARE(received.at(1).at(0).toInt(), SIGHUP);
        QCOMPARE(received.at(2).at(0).toInt(), SIGINT);
    }

    void aSecondInstanceCanFollowTheFirst()
    {
        {
            const TerminationSignals first;
        }
        TerminationSignals second;
        QSignalSpy received(&second, &TerminationSignals::received);
        QCOMPARE(std::raise(SIGHUP), 0);
        QTRY_COMPARE(received.size(), 1);
    }
};

PAGREX_TEST_CLASS(TerminationSignalsTests)

} // namespace pagrex

#include "TerminationSignalsTests.moc"
