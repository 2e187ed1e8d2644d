/*
 * Checks InstanceMessage's framing and payload format. encode turns a path list into frames, each
 * a fixed-size header announcing its payload length followed by that payload; decode turns one
 * payload back into paths or refuses it with an empty optional. decodeFrames reads frames as the
 * server does and ends the run with qFatal on any header that exceeds the maximum or disagrees
 * with its frame's length. The tests cover round trips with awkward characters, an empty list, a
 * long list split across frames, and a table of payloads that decode must refuse.
 */
#include "InstanceMessage.h"
#include "QtTestRegistry.h"

#include <QTest>

namespace pagrex {

namespace {
// The paths carried by frames, read back as the server reads them.
QStringList decodeFrames(const QList<QByteArray> &frames)
{
    QStringList paths;
    for (const QByteArray &frame : frames) {
        // The length comes only from the first headerSize bytes of the frame.
        const std::uint32_t size = InstanceMessage::payloadSize(frame.first(InstanceMessage::headerSize));
        // A frame must be exactly header plus announced payload, and the announced payload must
        // not exceed the maximum.
        if (size > InstanceMessage::maximumPayloadSize || frame.size() != InstanceMessage::headerSize + qsizetype(size))
            qFatal("frame of %lld bytes announces %u", qlonglong(frame.size()), size);
        const std::optional<QStringList> decoded = InstanceMessage::decode(frame.mid(InstanceMessage::headerSize));
        if (!decoded)
            qFatal("frame does not decode");
        // Appended frame by frame, so the final comparison also checks the order across frames.
        paths += *decoded;
    }
    return paths;
}
} // namespace

class InstanceMessageTests : public QObject
{
    Q_OBJECT

private slots:
    void pathsSurviveTheTrip()
    {
        // Quotes, a newline, non-ASCII letters and a backslash must all survive encoding and
        // decoding unchanged.
        const QStringList paths{QStringLiteral("/home/a/Report.PDF"),
                                QStringLiteral("/tmp/with \"quotes\"\nand newline.pdf"),
                                QStringLiteral("/tmp/perché ☃.pdf"), QStringLiteral("/tmp/back\\slash.pdf")};
        const QList<QByteArray> frames = InstanceMessage::encode(paths);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(decodeFrames(frames), paths);
    }

    void noFilesIsOneEmptyFrame()
    {
        // Even an empty list makes one frame, whose payload decodes to no paths.
        const QList<QByteArray> frames = InstanceMessage::encode({});
        QCOMPARE(frames.size(), 1);
        QCOMPARE(decodeFrames(frames), QStringList());
    }

    void manyFilesAreSplitIntoFramesWithinTheLimit()
    {
        QStringList paths;
        // 30,000 long paths are far more than one payload may hold, so encode must split them into
        // several frames.
        for (int i = 0; i < 30'000; ++i)
            paths << QStringLiteral("/home/someone/Documents/a rather long folder name/invoice %1 ü.pdf").arg(i);
        const QList<QByteArray> frames = InstanceMessage::encode(paths);
        QVERIFY(frames.size() > 1);
        QCOMPARE(decodeFrames(frames), paths);
    }

    void unexpectedPayloadsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("/tmp/a.pdf");
        QTest::newRow("truncated") << QByteArray(R"({"files":["/tmp/a.pdf")");
        QTest::newRow("array") << QByteArray(R"(["/tmp/a.pdf"])");
        QTest::newRow("files not an array") << QByteArray(R"({"files":"/tmp/a.pdf"})");
        // An extra member is refused even when files is valid.
        QTest::newRow("other member") << QByteArray(R"({"files":[],"run":"rm"})");
        QTest::newRow("number") << QByteArray(R"({"files":[1]})");
        QTest::newRow("nested array") << QByteArray(R"({"files":[["/tmp/a.pdf"]]})");
        // Only absolute, non-empty paths are accepted, as this row and the next show.
        QTest::newRow("relative path") << QByteArray(R"({"files":["a.pdf"]})");
        QTest::newRow("empty path") << QByteArray(R"({"files":[""]})");
        // A NUL written as a JSON escape must be refused after parsing.
        QTest::newRow("NUL in path") << QByteArray(R"({"files":["/tmp/a\u0000.pdf"]})");
        // Bytes that are not valid UTF-8 must be refused.
        QTest::newRow("invalid UTF-8") << QByteArray("{\"files\":[\"/tmp/\xff\xfe.pdf\"]}");
    }

    void unexpectedPayloadsAreRefused()
    {
        QFETCH(QByteArray, payload);
        QVERIFY(!InstanceMessage::decode(payload));
    }
};

PAGREX_TEST_CLASS(InstanceMessageTests)

} // namespace pagrex

#include "InstanceMessageTests.moc"
