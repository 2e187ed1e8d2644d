/*
 * Checks TextFormat::apply, which fills printf-style %d and %s placeholders, in order or by
 * position as %2$d, from a list of text and integer arguments. It also checks
 * TextFormat::placeholders, which reports the conversion a format expects at each position. The
 * data rows show the rule for failures: a placeholder without a value of the matching kind is
 * copied as written rather than filled.
 */
#include "TextFormat.h"

#include "QtTestRegistry.h"

#include <QTest>

namespace pagrex {

namespace {

// Strings stay text, and every other variant becomes a 64-bit integer through toLongLong.
std::vector<TextFormat::Argument> arguments(const QVariantList &values)
{
    std::vector<TextFormat::Argument> converted;
    for (const QVariant &value : values) {
        if (value.typeId() == QMetaType::QString)
            converted.emplace_back(value.toString());
        else
            converted.emplace_back(std::int64_t(value.toLongLong()));
    }
    return converted;
}

} // namespace

class TextFormatTests : public QObject
{
    Q_OBJECT

private slots:
    // %% yields one percent sign. Unknown conversions and a lone trailing % are copied unchanged,
    // and position 0 is not filled. A value that itself contains %d is inserted without being
    // expanded again, and values beyond those used are ignored.
    void apply_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expected");

        QTest::newRow("integer") << "%d files ready" << QVariantList{3} << "3 files ready";
        QTest::newRow("text") << "Rejected:\n%s" << QVariantList{"a.txt: no"} << "Rejected:\na.txt: no";
        QTest::newRow("two integers") << "%d of %d pages" << QVariantList{2, 7} << "2 of 7 pages";
        QTest::newRow("positions") << "%2$d pagine su %1$d" << QVariantList{7, 2} << "2 pagine su 7";
        QTest::newRow("percent sign") << "100%% of %d" << QVariantList{4} << "100% of 4";
        QTest::newRow("missing value left as written") << "%d of %d" << QVariantList{2} << "2 of %d";
        QTest::newRow("no values at all") << "%s and %d" << QVariantList{} << "%s and %d";
        QTest::newRow("position beyond the values") << "%3$s" << QVariantList{"a", "b"} << "%3$s";
        QTest::newRow("integer for a text") << "%s" << QVariantList{5} << "%s";
        QTest::newRow("text for an integer") << "%d" << QVariantList{"five"} << "%d";
        QTest::newRow("unknown conversions copied") << "%x %n %p %" << QVariantList{1} << "%x %n %p %";
        QTest::newRow("value holding a placeholder") << "%s then %d" << QVariantList{"%d", 9} << "%d then 9";
        QTest::newRow("extra values ignored") << "none" << QVariantList{1, "two"} << "none";
        QTest::newRow("position zero") << "%0$d" << QVariantList{1} << "%0$d";
    }

    void apply()
    {
        QFETCH(QString, format);
        QFETCH(QVariantList, values);
        QFETCH(QString, expected);
        QCOMPARE(TextFormat::apply(format, arguments(values)), expected);
    }

    // Sequential and positional forms of the same pair give the same map, so a translation can
    // reorder values and still match English, while %s and %d at one position differ.
    void placeholdersMatchAcrossWordOrder()
    {
        using Map = std::map<int, char>;
        QCOMPARE(TextFormat::placeholders(QStringLiteral("%d of %d pages")), (Map{{1, 'd'}, {2, 'd'}}));
        QCOMPARE(TextFormat::placeholders(QStringLiteral("%2$d, %1$d")), (Map{{1, 'd'}, {2, 'd'}}));
        QCOMPARE(TextFormat::placeholders(QStringLiteral("Files:\n%s")), (Map{{1, 's'}}));
        QCOMPARE(TextFormat::placeholders(QStringLiteral("100%% done")), Map{});
        QVERIFY(TextFormat::placeholders(QStringLiteral("%s")) != TextFormat::placeholders(QStringLiteral("%d")));
    }
};

PAGREX_TEST_CLASS(TextFormatTests)

} // namespace pagrex

#include "TextFormatTests.moc"
