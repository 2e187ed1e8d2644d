// The preset, colour mode, suffix, searchable text and its languages in the defaults store.
#include "InstalledLanguages.h"
#include "ModelTestSupport.h"
#include "QtTestRegistry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace pagrex {

class ModelSettingsTests : public QObject
{
    Q_OBJECT

private slots:
    // Stored quality values and the preset they load as: only the exact lower-case names are
    // taken; missing, capitals, unknown names or a non-string give balanced.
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

    // The value is written before the model is made, so the model reads it while being built; the
    // preset's raw value is compared as text.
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

    // Only grey and bw are read as themselves; missing, another spelling or a number gives colour.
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

    // A stored suffix is taken exactly as written; only a missing or non-text value gives
    // -flattened.
    void storedSuffix_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QVariant() << "-flattened";
        // An empty string is a valid suffix and is not replaced by the default.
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

    // Only a stored boolean true turns searchable text on; the string true does not.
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

    // What a choice of languages, stored or not, comes to with the packs installed.
    void storedRecognitionLanguages_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("interfaceLanguage");
        QTest::addColumn<QStringList>("expected");
        // With no usable choice the languages follow the interface: eng, plus ita for an Italian
        // interface when its pack is installed, as the first three rows show.
        const QStringList both{"eng", "ita"};
        const QStringList many{"chi_sim", "deu", "eng", "fra", "ita"};
        QTest::newRow("missing, English") << QVariant() << both << "en" << QStringList{"eng"};
        QTest::newRow("missing, Italian") << QVariant() << both << "it" << QStringList{"eng", "ita"};
        QTest::newRow("missing, Italian not installed")
            << QVariant() << QStringList{"eng"} << "it" << QStringList{"eng"};
        // A stored choice keeps its own order, not the installed order.
        QTest::newRow("chosen, in their order")
            << QVariant(QStringList{"deu", "chi_sim", "eng"}) << many << "it" << QStringList{"deu", "chi_sim", "eng"};
        // Choices whose pack is not installed are dropped; when none remain, the interface default
        // applies instead.
        QTest::newRow("one removed since") << QVariant(QStringList{"fra", "ita"}) << both << "en" << QStringList{"ita"};
        QTest::newRow("none installed") << QVariant(QStringList{"fra", "deu"}) << both << "it"
                                        << QStringList{"eng", "ita"};
        // Repeats are dropped, the first occurrence keeping its place.
        QTest::newRow("repeated") << QVariant(QStringList{"ita", "ita", "eng"}) << both << "en"
                                  << QStringList{"ita", "eng"};
        // Entries that are paths are not taken as languages; with neither left, the default eng
        // applies.
        QTest::newRow("a path") << QVariant(QStringList{"../eng", "/usr/share/tesseract-ocr/5/tessdata/ita"}) << both
                                << "en" << QStringList{"eng"};
        // osd is not taken as a recognition language even when installed.
        QTest::newRow("the orientation data")
            << QVariant(QStringList{"osd"}) << QStringList{"eng", "osd"} << "en" << QStringList{"eng"};
        // An empty list, a single string or a list with a non-text item all count as no choice and
        // give the interface default.
        QTest::newRow("empty list") << QVariant(QStringList()) << both << "it" << QStringList{"eng", "ita"};
        QTest::newRow("text, not a list") << QVariant(QStringLiteral("ita")) << both << "en" << QStringList{"eng"};
        QTest::newRow("not all text") << QVariant(QVariantList{QStringLiteral("ita"), 3}) << both << "en"
                                      << QStringList{"eng"};
    }

    // Installs the row's packs, stores its value, and checks both the resolved list and the
    // languages a run would be given.
    void storedRecognitionLanguages()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, installed);
        QFETCH(QString, interfaceLanguage);
        QFETCH(QStringList, expected);
        const test::InstalledLanguages packs(installed);
        test::Fixtures fixtures;
        if (stored.isValid())
            fixtures.defaults().setValue(QStringLiteral("PagrexSearchableTextLanguages"), stored);
        PDFProcessingViewModel model(fixtures.defaults());
        // The rows' interface codes are all valid, so the optional is dereferenced directly.
        const AppLanguage language = *AppLanguage::fromRawValue(interfaceLanguage);
        QCOMPARE(model.recognitionLanguages(language), expected);
        // What a run reads, with searchable text on only.
        QCOMPARE(model.textRecognition(language), TextRecognition());
        model.setSearchableText(true);
        std::vector<std::string> read;
        // Once on, it carries the same resolved names, in the same order, as std::string.
        for (const QString &name : expected)
            read.push_back(name.toStdString());
        QCOMPARE(model.textRecognition(language), TextRecognition{read});
    }

    // Without a stored choice the languages are worked out for each interface; a choice replaces
    // that and signals once.
    void withoutAChoiceTheLanguagesFollowTheInterface()
    {
        const test::InstalledLanguages packs({"deu", "eng", "ita"});
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        model.setSearchableText(true);
        QCOMPARE(model.textRecognition(AppLanguage::english).languages, (std::vector<std::string>{"eng"}));
        // An Italian interface adds ita because its pack is installed here.
        QCOMPARE(model.textRecognition(AppLanguage::italian).languages, (std::vector<std::string>{"eng", "ita"}));

        // Once chosen, they stay whatever the interface.
        QSignalSpy changed(&model, &PDFProcessingViewModel::recognitionLanguagesChanged);
        model.setRecognitionLanguages({"deu", "eng"});
        QCOMPARE(changed.size(), 1);
        for (const AppLanguage language : {AppLanguage::english, AppLanguage::italian})
            QCOMPARE(model.textRecognition(language).languages, (std::vector<std::string>{"deu", "eng"}));

        // A pack removed after it was chosen is left out of the next run, not an error.
        QFile::remove(recognitionDataFolder() / "deu.traineddata");
        // The removal shows on the next read, with no new assignment.
        QCOMPARE(model.recognitionLanguages(AppLanguage::italian), (QStringList{"eng"}));
        QCOMPARE(model.textRecognition(AppLanguage::italian).languages, (std::vector<std::string>{"eng"}));
    }

    // Assigning an empty list is ignored: no signal, and the choice stays ita both in the model
    // and in the store.
    void theLastLanguageStaysChosen()
    {
        const test::InstalledLanguages packs({"eng", "ita"});
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        // Makes ita the stored choice before the spy starts, so only the empty assignment is
        // watched.
        model.setRecognitionLanguages({"ita"});
        QSignalSpy changed(&model, &PDFProcessingViewModel::recognitionLanguagesChanged);
        model.setRecognitionLanguages({});
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model.recognitionLanguages(AppLanguage::english), (QStringList{"ita"}));
        const auto reopened = fixtures.reopenDefaults();
        // A model built from the reopened store reads ita too, so the empty list never reached the
        // file.
        QCOMPARE(PDFProcessingViewModel(*reopened).recognitionLanguages(AppLanguage::english), (QStringList{"ita"}));
    }

    // Building the model writes no defaults.json; reading the defaults alone leaves no file.
    void creatingTheModelWritesNothing()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(!QFile::exists(fixtures.path(QStringLiteral("defaults.json"))));
    }

    // Each setter writes to the store's file with no explicit sync, so the file is read straight
    // after the assignments.
    void assignmentsAreWrittenAtOnceAndSurviveARestart()
    {
        const test::InstalledLanguages packs({"eng", "ita"});
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        model.setQuality(QualityPreset::compact);
        model.setColourMode(ColourMode::blackAndWhite);
        model.setOutputSuffix(QStringLiteral(" -small "));
        model.setSearchableText(true);
        model.setRecognitionLanguages({"ita", "eng"});

        QFile file(fixtures.path(QStringLiteral("defaults.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(written.value(QStringLiteral("PagrexQuality")).toString(), QStringLiteral("compact"));
        QCOMPARE(written.value(QStringLiteral("PagrexColourMode")).toString(), QStringLiteral("bw"));
        QCOMPARE(written.value(QStringLiteral("PagrexOutputSuffix")).toString(), QStringLiteral(" -small "));
        QCOMPARE(written.value(QStringLiteral("PagrexSearchableText")), QJsonValue(true));
        // The languages are stored as a JSON array in the order chosen.
        QCOMPARE(written.value(QStringLiteral("PagrexSearchableTextLanguages")), QJsonValue(QJsonArray{"ita", "eng"}));

        // A second store over the same file, as after a restart, loads every value back.
        const auto reopened = fixtures.reopenDefaults();
        PDFProcessingViewModel restarted(*reopened);
        QCOMPARE(restarted.quality(), QualityPreset::compact);
        QCOMPARE(restarted.colourMode(), ColourMode::blackAndWhite);
        QCOMPARE(restarted.outputSuffix(), QStringLiteral(" -small "));
        QVERIFY(restarted.searchableText());
        QCOMPARE(restarted.recognitionLanguages(AppLanguage::english), (QStringList{"ita", "eng"}));
    }
};

PAGREX_TEST_CLASS(ModelSettingsTests)

} // namespace pagrex

#include "ModelSettingsTests.moc"
