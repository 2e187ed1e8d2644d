#include "FixtureFiles.h"
#include "QtTestRegistry.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace pagrex {

// The built pagrex program, run as people run it: twice.
class LaunchTests : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QProcess m_running;

    QString socketPath() const { return m_folder.filePath(QStringLiteral("runtime/pagrex.socket")); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("home/.config")));
        return environment;
    }

    // Runs pagrex to its end in the documents folder; returns its exit status, -1 if it did not end.
    int launch(const QStringList &arguments) { return launchWith(environment(), arguments); }

    int launchWith(const QProcessEnvironment &environment, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_folder.filePath(QStringLiteral("documents")));
        process.start(QStringLiteral(PAGREX_PROGRAM), arguments);
        if (!process.waitForFinished(30'000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private slots:
    void initTestCase()
    {
        for (const char *folder : {"runtime", "home", "documents"})
            QVERIFY(QDir(m_folder.path()).mkdir(QLatin1String(folder)));
        QVERIFY(QFile::setPermissions(m_folder.filePath(QStringLiteral("runtime")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        test::writeFixturePDF(m_folder.filePath(QStringLiteral("documents/some.pdf")));

        m_running.setProcessEnvironment(environment());
        m_running.setProcessChannelMode(QProcess::ForwardedChannels);
        m_running.start(QStringLiteral(PAGREX_PROGRAM), {});
        QVERIFY(m_running.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketPath()), 30'000);
    }

    void cleanupTestCase()
    {
        m_running.terminate();
        if (!m_running.waitForFinished(10'000))
            m_running.kill();
    }

    void secondLaunchHandsItsFilesOverAndEnds()
    {
        QCOMPARE(launch({QStringLiteral("some.pdf"), QStringLiteral("notes.txt")}), 0);
        QCOMPARE(m_running.state(), QProcess::Running);
    }

    void secondLaunchWithoutFilesEnds()
    {
        QCOMPARE(launch({}), 0);
        QCOMPARE(m_running.state(), QProcess::Running);
    }

    // Logging out (SIGTERM) or closing its terminal (SIGHUP) ends the program as its Quit
    // command does: the event loop ends and everything is torn down in order, so a run stops
    // after its page and leaves no file behind.
    void terminationSignalsQuitCleanly_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void terminationSignalsQuitCleanly()
    {
        QFETCH(int, signalNumber);
        // An instance of its own, beside the one the other tests talk to.
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QProcessEnvironment separate = environment();
        separate.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess process;
        process.setProcessEnvironment(separate);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(PAGREX_PROGRAM), {m_folder.filePath(QStringLiteral("documents/some.pdf"))});
        QVERIFY(process.waitForStarted());
        const QString socket = runtime.filePath(QStringLiteral("pagrex.socket"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 30'000);
        // Served means the window is up and the event loop runs.
        QCOMPARE(launchWith(separate, {}), 0);

        QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
        QVERIFY(process.waitForFinished(30'000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // The socket went with the orderly teardown.
        QVERIFY(!QFileInfo::exists(socket));
    }

    void garbageOnTheSocketLeavesTheInstanceServing()
    {
        QLocalSocket intruder;
        intruder.connectToServer(socketPath());
        QVERIFY(intruder.waitForConnected(5000));
        intruder.write(QByteArray("\0\0\0\x10not a message at all", 24));
        QTRY_COMPARE(intruder.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(launch({QStringLiteral("some.pdf")}), 0);
        QCOMPARE(m_running.state(), QProcess::Running);
    }
};

PAGREX_TEST_CLASS(LaunchTests)

} // namespace pagrex

#include "LaunchTests.moc"
