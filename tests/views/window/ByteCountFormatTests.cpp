/*
 * Checks byteCountText against a table of byte counts, each with the text expected in English and
 * in Italian. The rows pin down 1000-based units with one decimal digit, rounding that can carry
 * into the next unit, no digit grouping, and negative counts shown as "0 B". The two languages
 * differ only in the decimal separator, a point in English and a comma in Italian.
 */
#include "ByteCountFormat.h"
#include "QtTestRegistry.h"
#include "WindowHarness.h"

#include <QTest>

using namespace pagrex;

class ByteCountFormatTests : public QObject
{
    Q_OBJECT

private slots:
    void formatsLikeAFileManager_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("italian");
        QTest::newRow("zero") << qint64(0) << "0 B"
                              << "0 B";
        QTest::newRow("bytes") << qint64(999) << "999 B"
                               << "999 B";
        QTest::newRow("one kilobyte is a thousand bytes") << qint64(1000) << "1.0 kB"
                                                          << "1,0 kB";
        QTest::newRow("decimal comma in Italian") << qint64(1500) << "1.5 kB"
                                                  << "1,5 kB";
        // 999949 bytes is 999.949 kB, which rounds down to 999.9 kB and stays in kilobytes.
        QTest::newRow("rounds within the unit") << qint64(999949) << "999.9 kB"
                                                << "999,9 kB";
        // 999950 bytes is 999.95 kB, which would round to 1000.0 kB, so the text moves up a unit
        // and shows 1.0 MB.
        QTest::newRow("rounds up into the next unit") << qint64(999950) << "1.0 MB"
                                                      << "1,0 MB";
        QTest::newRow("megabytes") << qint64(1234567) << "1.2 MB"
                                   << "1,2 MB";
        QTest::newRow("gigabytes") << qint64(5'000'000'000) << "5.0 GB"
                                   << "5,0 GB";
        // 999'000'000'000 bytes is 999 GB, so the whole part has three digits and the text needs
        // no grouping separator.
        QTest::newRow("no digit grouping below a thousand units") << qint64(999'000'000'000) << "999.0 GB"
                                                                  << "999,0 GB";
        QTest::newRow("negative counts") << qint64(-5) << "0 B"
                                         << "0 B";
    }

    // Each row is checked in both languages, so the English and Italian columns must hold the same
    // number.
    void formatsLikeAFileManager()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, english);
        QFETCH(QString, italian);
        QCOMPARE(byteCountText(bytes, AppLanguage::english), english);
        QCOMPARE(byteCountText(bytes, AppLanguage::italian), italian);
    }
};

PAGREX_TEST_CLASS(ByteCountFormatTests)
#include "ByteCountFormatTests.moc"
