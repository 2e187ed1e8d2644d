#include "FixtureFiles.h"
#include "QtTestRegistry.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace pagrex {

namespace {
// A pagrex of its own, with its own runtime and configuration folders, beside the one most
// tests talk to.
class SeparateInstance
{
public:
    explicit SeparateInstance(QProcessEnvironment environment)
        : m_environment(std::move(environment))
    {
        QDir(m_root.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(runtimePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimePath());
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
        m_process.setProcessEnvironment(m_environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    ~SeparateInstance()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QString runtimePath() const { return m_root.filePath(QStringLiteral("runtime")); }
    QString socketPath() const { return m_root.filePath(QStringLiteral("runtime/pagrex.socket")); }
    QString settingsPath() const { return m_root.filePath(QStringLiteral("config/pagrex/pagrex.json")); }

    // Starts the program and waits until its window is up: a later launch is then served,
    // which only the running event loop does.
    bool start(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(PAGREX_PROGRAM), arguments);
        QDeadlineTimer deadline(30'000);
        while (!QFileInfo::exists(socketPath()) && !deadline.hasExpired())
            QTest::qWait(20);
        QProcess later;
        later.setProcessEnvironment(m_environment);
        later.start(QStringLiteral(PAGREX_PROGRAM), {});
        return later.waitForFinished(30'000) && later.exitStatus() == QProcess::NormalExit && later.exitCode() == 0;
    }

    // Sends the signal and tells whether the program then ended on its own, successfully.
    bool endWith(int signalNumber)
    {
        return ::kill(pid_t(m_process.processId()), signalNumber) == 0 && m_process.waitForFinished(30'000) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QTemporaryDir m_root;
    QProcessEnvironment m_environment;
    QProcess m_process;
};
} // namespace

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
    int launch(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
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
        SeparateInstance instance(environment());
        QVERIFY(instance.start({m_folder.filePath(QStringLiteral("documents/some.pdf"))}));

        QVERIFY(instance.endWith(signalNumber));
        // The socket went with the orderly teardown.
        QVERIFY(!QFileInfo::exists(instance.socketPath()));
    }

    // The settings file, read at start-up through the same path the program always takes.
    // Whatever cannot serve as settings is set aside for the user, and the window comes up.
    void unusableSettingsAreSetAsideAtStartUp_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("fifo");
        QTest::newRow("truncated") << QByteArray("{\"PagrexLanguage\": \"it\", \"Pagrex") << false;
        QTest::newRow("array") << QByteArray("[\"it\"]") << false;
        QTest::newRow("FIFO") << QByteArray() << true;
    }

    void unusableSettingsAreSetAsideAtStartUp()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, fifo);
        SeparateInstance instance(environment());
        const QString settings = instance.settingsPath();
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        else
            test::writeFixtureFile(settings, contents);

        // Served means the window is up and the event loop runs.
        QVERIFY(instance.start({}));
        const QDir folder(QFileInfo(settings).path());
        const QStringList setAside =
            folder.entryList({QStringLiteral("pagrex.json.damaged-*")}, QDir::AllEntries | QDir::System);
        QCOMPARE(setAside.size(), 1);
        if (!fifo) {
            QFile kept(folder.filePath(setAside.first()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), contents);
        }
        QVERIFY(instance.endWith(SIGTERM));
    }

    // A FIFO named like a PDF, on the command line or handed over by a later launch ("open
    // with"), is refused without waiting for a writer: the window comes up and keeps serving.
    void aFifoNamedLikeAPdfDoesNotHoldTheWindow()
    {
        const QString fifo = m_folder.filePath(QStringLiteral("documents/pipe.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        SeparateInstance instance(environment());
        QVERIFY(instance.start({fifo}));
        QCOMPARE(launch({QStringLiteral("pipe.pdf")}), 0);
        QCOMPARE(launch({}), 0);
        QCOMPARE(m_running.state(), QProcess::Running);
        QVERIFY(instance.endWith(SIGTERM));
        QVERIFY(QFile::remove(fifo));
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
