// The preset, colour mode, suffix and searchable text in the defaults store.
#include "ModelTestSupport.h"
#include "QtTestRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace pagrex {

class ModelSettingsTests : public QObject
{
    Q_OBJECT

private slots:
    void storedQuality_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QVariant() << "balanced";
        QTest::newRow("high") << QVariant(QStringLiteral("high")) << "high";
        QTest::newRow("compact") << QVariant(QStringLiteral("compact")) << "compact";
        QTest::newRow("balanced") << QVariant(QStringLiteral("balanced")) << "balanced";
        QTest::newRow("capitals") << QVariant(QStringLiteral("HIGH")) << "balanced";
        QTest::newRow("unknown") << QVariant(QStringLiteral("ultra")) << "balanced";
        QTest::newRow("not text") << QVariant(true) << "balanced";
    }

    void storedQuality()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        test::Fixtures fixtures;
        if (stored.isValid())
            fixtures.defaults().setValue(QStringLiteral("PagrexQuality"), stored);
        PDFProcessingViewModel model(fixtures.defaults());
        QCOMPARE(QString::fromUtf8(model.quality().rawValue().data()), expected);
    }

    void storedColourMode_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QVariant() << "colour";
        QTest::newRow("grey") << QVariant(QStringLiteral("grey")) << "grey";
        QTest::newRow("black and white") << QVariant(QStringLiteral("bw")) << "bw";
        QTest::newRow("another spelling") << QVariant(QStringLiteral("gray")) << "colour";
        QTest::newRow("not text") << QVariant(2) << "colour";
    }

    void storedColourMode()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        test::Fixtures fixtures;
        if (stored.isValid())
            fixtures.defaults().setValue(QStringLiteral("PagrexColourMode"), stored);
        PDFProcessingViewModel model(fixtures.defaults());
        QCOMPARE(QString::fromUtf8(rawValue(model.colourMode()).data()), expected);
    }

    void storedSuffix_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QVariant() << "-flattened";
        QTest::newRow("empty") << QVariant(QString()) << "";
        QTest::newRow("spaces kept") << QVariant(QStringLiteral("  -flat ")) << "  -flat ";
        QTest::newRow("not text") << QVariant(false) << "-flattened";
    }

    void storedSuffix()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        test::Fixtures fixtures;
        if (stored.isValid())
            fixtures.defaults().setValue(QStringLiteral("PagrexOutputSuffix"), stored);
        PDFProcessingViewModel model(fixtures.defaults());
        QCOMPARE(model.outputSuffix(), expected);
    }

    void storedSearchableText_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("on") << QVariant(true) << true;
        QTest::newRow("off") << QVariant(false) << false;
        QTest::newRow("not a boolean") << QVariant(QStringLiteral("true")) << false;
    }

    void storedSearchableText()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, expected);
        test::Fixtures fixtures;
        if (stored.isValid())
            fixtures.defaults().setValue(QStringLiteral("PagrexSearchableText"), stored);
        PDFProcessingViewModel model(fixtures.defaults());
        QCOMPARE(model.searchableText(), expected);
    }

    void creatingTheModelWritesNothing()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(!QFile::exists(fixtures.path(QStringLiteral("defaults.json"))));
    }

    void assignmentsAreWrittenAtOnceAndSurviveARestart()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        model.setQuality(QualityPreset::compact);
        model.setColourMode(ColourMode::blackAndWhite);
        model.setOutputSuffix(QStringLiteral(" -small "));
        model.setSearchableText(true);

        QFile file(fixtures.path(QStringLiteral("defaults.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(written.value(QStringLiteral("PagrexQuality")).toString(), QStringLiteral("compact"));
        QCOMPARE(written.value(QStringLiteral("PagrexColourMode")).toString(), QStringLiteral("bw"));
        QCOMPARE(written.value(QStringLiteral("PagrexOutputSuffix")).toString(), QStringLiteral(" -small "));
        QCOMPARE(written.value(QStringLiteral("PagrexSearchableText")), QJsonValue(true));

        const auto reopened = fixtures.reopenDefaults();
        PDFProcessingViewModel restarted(*reopened);
        QCOMPARE(restarted.quality(), QualityPreset::compact);
        QCOMPARE(restarted.colourMode(), ColourMode::blackAndWhite);
        QCOMPARE(restarted.outputSuffix(), QStringLiteral(" -small "));
        QVERIFY(restarted.searchableText());
    }
};

PAGREX_TEST_CLASS(ModelSettingsTests)

} // namespace pagrex

#include "ModelSettingsTests.moc"
