/*
 * Tests the single-instance hand-over. SingleInstance::start either makes the given InstanceServer
 * listen on the socket path (primary) or sends its paths to an instance already listening there
 * (handedOver). Launch runs start on a thread of its own because start blocks until it gets an
 * answer, and the server on the main thread only answers while the test spins the event loop
 * through QTRY_* or qWait. Raw-socket helpers send hand-made frames, leave a bound socket with no
 * listener, and use up file descriptors, to check that the server drops malformed input, survives
 * failed accepts, queues connections beyond its limit and keeps its socket throughout.
 * expectHandOver ends several tests by showing the server still takes a proper hand-over.
 */
#include "InstanceMessage.h"
#include "InstanceServer.h"
#include "QtTestRegistry.h"
#include "SingleInstance.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace pagrex {

namespace {
// A later launch, in a thread of its own: it blocks until the server, on the test's main
// thread, answers.
class Launch
{
public:
    // The thread starts inside the constructor; its lambda captures this, so the object must
    // outlive the thread, which the destructor ensures.
    Launch(const QString &socketPath, const QStringList &paths)
        : m_thread(QThread::create([this, socketPath, paths] {
            // start needs a server to listen with; in these tests the socket is already served, so
            // this one is expected to stay unused.
            InstanceServer unused;
            m_role = SingleInstance::start(socketPath, paths, unused);
        }))
    {
        m_thread->start();
    }
    // Waits so that the thread never writes m_role into a destroyed object.
    ~Launch() { m_thread->wait(); }

    // Tests read role() only after this is true, so m_role is no longer being written.
    bool finished() const { return m_thread->isFinished(); }
    SingleInstance::Role role() const { return m_role; }

private:
    std::unique_ptr<QThread> m_thread;
    // Stays alone until the thread stores the result of start.
    SingleInstance::Role m_role = SingleInstance::Role::alone;
};

QList<QUrl> urls(const QStringList &paths)
{
    QList<QUrl> result;
    for (const QString &path : paths)
        result << QUrl::fromLocalFile(path);
    return result;
}

QByteArray frameOf(const QByteArray &payload)
{
    // headerSize zero bytes, with the payload length written big-endian into the first four:
    // "hello" puts 00 00 00 05 there.
    QByteArray header(InstanceMessage::headerSize, '\0');
    qToBigEndian<std::uint32_t>(std::uint32_t(payload.size()), header.data());
    return header + payload;
}

// A socket file with nobody listening, as an instance that crashed leaves it.
void leaveDeadSocket(const QString &path)
{
    // Binding creates the socket file; closing the descriptor without listening or unlinking
    // leaves the file behind with no one accepting on it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // The zero-initialised address supplies the terminating NUL; the path must fit within
    // sun_path.
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    // QVERIFY here only returns from this helper, not from the test.
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    ::close(fd);
}

// A client that sends one frame with a file and waits for the answer on its own.
std::unique_ptr<QLocalSocket> sendFile(const QString &socketPath, const QString &path)
{
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(socketPath);
    // Returns nullptr when no connection is made within one second.
    if (!client->waitForConnected(1000))
        return nullptr;
    // Every frame that encode makes for this single path is written.
    for (const QByteArray &frame : InstanceMessage::encode({path}))
        client->write(frame);
    client->flush();
    return client;
}

bool acknowledged(QLocalSocket &client)
{
    // Any byte from the server counts as an answer; a zero timeout checks for pending data without
    // blocking.
    return client.bytesAvailable() > 0 || client.waitForReadyRead(0);
}

// Uses up every file descriptor the process may open, and gives them back when it goes.
class DescriptorsExhausted
{
public:
    DescriptorsExhausted()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_limit);
        // A low limit, so that filling it takes a moment, not a million descriptors.
        rlimit low = m_limit;
        // Only the soft limit is lowered, and never raised: it becomes the smaller of the current
        // limit and 1024.
        low.rlim_cur = std::min<rlim_t>(m_limit.rlim_cur, 1024);
        ::setrlimit(RLIMIT_NOFILE, &low);
        // dup fails once the limit is reached, which ends the loop with every free descriptor
        // held.
        for (int descriptor = ::dup(0); descriptor >= 0; descriptor = ::dup(0))
            m_taken.push_back(descriptor);
    }
    ~DescriptorsExhausted()
    {
        // Each held descriptor is closed before the original limit is restored.
        for (int descriptor : m_taken)
            ::close(descriptor);
        ::setrlimit(RLIMIT_NOFILE, &m_limit);
    }

private:
    rlimit m_limit{};
    std::vector<int> m_taken;
};
} // namespace

class InstanceServerTests : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Every test uses this same path inside the class's temporary folder.
    QString socketPath() const { return m_folder.filePath(QStringLiteral("pagrex.socket")); }

    // Checks that the server still takes a proper hand-over.
    void expectHandOver(InstanceServer &server)
    {
        // The spy exists before the launch, so the signal cannot be missed.
        QSignalSpy opened(&server, &InstanceServer::filesOpened);
        const QStringList paths{QStringLiteral("/tmp/after.pdf")};
        Launch launch(socketPath(), paths);
        QTRY_VERIFY(launch.finished());
        QCOMPARE(launch.role(), SingleInstance::Role::handedOver);
        QCOMPARE(opened.size(), 1);
        // The signal's first argument is a QList<QUrl> holding the paths as file URLs, in order.
        QCOMPARE(opened.at(0).at(0).value<QList<QUrl>>(), urls(paths));
    }

private slots:
    void firstLaunchServesTheSocket()
    {
        InstanceServer server;
        // With nobody on the socket, start makes this server the primary instance, which creates
        // the socket file.
        QCOMPARE(SingleInstance::start(socketPath(), {}, server), SingleInstance::Role::primary);
        QVERIFY(QFileInfo::exists(socketPath()));
        // Only this user may connect.
        QCOMPARE(QFileInfo(socketPath()).permissions() &
                     (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
        expectHandOver(server);
    }

    void laterLaunchesHandOverTheirFiles()
    {
        InstanceServer server;
        QVERIFY(server.listen(socketPath()));
        QSignalSpy opened(&server, &InstanceServer::filesOpened);
        // A launch with no files must ask for a reopen instead of emitting filesOpened.
        QSignalSpy reopened(&server, &InstanceServer::reopenRequested);

        const QStringList paths{QStringLiteral("/home/u/a.PDF"), QStringLiteral("/home/u/b c.pdf")};
        Launch withFiles(socketPath(), paths);
        QTRY_VERIFY(withFiles.finished());
        QCOMPARE(withFiles.role(), SingleInstance::Role::handedOver);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).value<QList<QUrl>>(), urls(paths));
        QCOMPARE(reopened.size(), 0);

        Launch withoutFiles(socketPath(), {});
        QTRY_VERIFY(withoutFiles.finished());
        QCOMPARE(withoutFiles.role(), SingleInstance::Role::handedOver);
        QCOMPARE(reopened.size(), 1);
        QCOMPARE(opened.size(), 1);
    }

    void aLongListArrivesWholeAndInOrder()
    {
        InstanceServer server;
        QVERIFY(server.listen(socketPath()));
        QSignalSpy opened(&server, &InstanceServer::filesOpened);
        QStringList paths;
        // 20,000 paths need several frames and may arrive in several signals.
        for (int i = 0; i < 20'000; ++i)
            paths << QStringLiteral("/home/someone/Scans of the whole year/scan number %1.pdf").arg(i);
        Launch launch(socketPath(), paths);
        QTRY_VERIFY(launch.finished());
        QCOMPARE(launch.role(), SingleInstance::Role::handedOver);
        QList<QUrl> received;
        // The signals' lists are joined in arrival order before the comparison.
        for (const QList<QVariant> &signal : opened)
            received += signal.at(0).value<QList<QUrl>>();
        QCOMPARE(received, urls(paths));
    }

    void aLiveInstanceIsNeverTakenOver()
    {
        InstanceServer running;
        QVERIFY(running.listen(socketPath()));
        QSignalSpy reopened(&running, &InstanceServer::reopenRequested);
        // A launch meeting a live server hands over with a reopen request and never becomes
        // primary itself.
        Launch launch(socketPath(), {});
        QTRY_VERIFY(launch.finished());
        QCOMPARE(launch.role(), SingleInstance::Role::handedOver);
        QCOMPARE(reopened.size(), 1);
        expectHandOver(running);
    }

    void aDeadInstancesSocketIsTakenOver()
    {
        // The socket file exists but refuses connections, so start must take the path over and
        // become primary.
        leaveDeadSocket(socketPath());
        InstanceServer server;
        QCOMPARE(SingleInstance::start(socketPath(), {}, server), SingleInstance::Role::primary);
        expectHandOver(server);
    }

    void connectionsBeyondTheLimitWaitTheirTurn()
    {
        InstanceServer server;
        QVERIFY(server.listen(socketPath()));
        QSignalSpy opened(&server, &InstanceServer::filesOpened);
        // Silent connections take every place.
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        // Fills each of the server's connection places with a client that sends nothing.
        for (int i = 0; i < InstanceServer::maximumConnections; ++i) {
            silent.push_back(std::make_unique<QLocalSocket>());
            silent.back()->connectToServer(socketPath());
            QVERIFY(silent.back()->waitForConnected(1000));
        }
        // Leaves time for the server to accept the silent clients before the late one connects.
        QTest::qWait(200);
        const auto late = sendFile(socketPath(), QStringLiteral("/tmp/late.pdf"));
        QVERIFY(late);
        QTest::qWait(300);
        // After 300 ms the late client has no answer and no files have been opened: it waits
        // rather than being served or refused.
        QVERIFY(!acknowledged(*late));
        QCOMPARE(opened.size(), 0);

        // A place comes free: the waiting launch is served, and the socket was never given up.
        silent.front()->disconnectFromServer();
        QTRY_VERIFY(acknowledged(*late));
        QCOMPARE(opened.size(), 1);
        QVERIFY(server.isListening());
        QVERIFY(QFileInfo::exists(socketPath()));
    }

    void aFailedAcceptKeepsTheSocketServed()
    {
        InstanceServer server;
        QVERIFY(server.listen(socketPath()));
        QSignalSpy opened(&server, &InstanceServer::filesOpened);
        const auto waiting = sendFile(socketPath(), QStringLiteral("/tmp/waiting.pdf"));
        QVERIFY(waiting);
        {
            // Scoped so that the descriptors are given back at the closing brace.
            const DescriptorsExhausted exhausted;
            // The server tries to accept with no descriptor to spare.
            QTest::qWait(500);
            QVERIFY(server.isListening());
            QVERIFY(QFileInfo::exists(socketPath()));
            QCOMPARE(opened.size(), 0);
        }
        // Once the descriptors are back, the waiting client is accepted and answered.
        QTRY_VERIFY(acknowledged(*waiting));
        QCOMPARE(opened.size(), 1);
        expectHandOver(server);
    }

    void malformedMessagesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // True for rows whose bytes are incomplete: the server waits for more, so the client ends
        // the connection itself.
        QTest::addColumn<bool>("clientHangsUp");
        QTest::newRow("not JSON") << frameOf("hello") << false;
        QTest::newRow("relative path") << frameOf(R"({"files":["a.pdf"]})") << false;
        QTest::newRow("other member") << frameOf(R"({"files":[],"x":1})") << false;
        // The valid frame is never read: the server closes the connection at the first bad frame.
        QTest::newRow("valid frame after a bad one") << frameOf("[]") + frameOf(R"({"files":["/tmp/x.pdf"]})") << false;
        QByteArray oversized(InstanceMessage::headerSize, '\0');
        qToBigEndian<std::uint32_t>(InstanceMessage::maximumPayloadSize + 1, oversized.data());
        // The header announces one byte more than the maximum; the 64 KiB that follow must not be
        // read as a payload.
        QTest::newRow("oversized") << oversized + QByteArray(64 * 1024, '{') << false;
        // Four bytes of 0xff announce the largest length a 32-bit header can hold.
        QTest::newRow("size beyond any limit") << QByteArray("\xff\xff\xff\xff", 4) << false;
        // Three bytes short, so the payload never completes.
        QTest::newRow("truncated frame") << frameOf(R"({"files":["/tmp/x.pdf"]})").chopped(3) << true;
        // Only two bytes of a header arrive before the client hangs up.
        QTest::newRow("header only in part") << QByteArray("\0\0", 2) << true;
    }

    void malformedMessagesAreDropped()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, clientHangsUp);
        InstanceServer server;
        QVERIFY(server.listen(socketPath()));
        QSignalSpy opened(&server, &InstanceServer::filesOpened);
        QSignalSpy reopened(&server, &InstanceServer::reopenRequested);

        QLocalSocket client;
        client.connectToServer(socketPath());
        QVERIFY(client.waitForConnected(1000));
        client.write(bytes);
        client.flush();
        if (clientHangsUp) {
            client.disconnectFromServer();
            // Gives the server time to see the hang-up and drop the partial frame.
            QTest::qWait(100);
        } else {
            // The server closes the connection without acknowledging anything.
            QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
            // Nothing is written back before the close, so no acknowledgement was sent.
            QCOMPARE(client.readAll(), QByteArray());
        }
        QCOMPARE(opened.size(), 0);
        QCOMPARE(reopened.size(), 0);
        // A dropped connection must leave the server ready for the next launch.
        expectHandOver(server);
    }
};

PAGREX_TEST_CLASS(InstanceServerTests)

} // namespace pagrex

#include "InstanceServerTests.moc"
