/*
 * Checks AppSettings, which reads and writes the appearance, language and keep-on-top preferences
 * through a DefaultsStore opened on a JSON file of its own for each test. Each test opens the
 * store first and hands it by reference to makeSettings. Because locals are destroyed in reverse
 * order, the settings object always goes before the store it uses. The storedValues rows write a
 * raw value with one store, close it, and reopen, to show how AppSettings maps values it does not
 * recognise back to defaults. Other tests read the JSON file directly through fileContents to see
 * what reached disk and when.
 */
#include "AppSettings.h"

#include "AppCoordinator.h"
#include "DefaultsStore.h"
#include "QtTestRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace pagrex {

class AppSettingsTests : public QObject
{
    Q_OBJECT

private:
    // One temporary folder shared by every test function of the object; init gives each test its
    // own file name inside it.
    QTemporaryDir m_folder;
    // Set by init before each test function and each data row, so it names the settings file of
    // the test now running.
    QString m_path;

    // Builds AppSettings the same way in every test; each caller keeps defaults alive alongside
    // the returned object for as long as it uses it.
    std::unique_ptr<AppSettings> makeSettings(QSettings &defaults)
    {
        return std::unique_ptr<AppSettings>(new AppSettings(defaults));
    }

    // Returns an empty object when the file is missing or unreadable, and fromJson gives an empty
    // object for text that is not a JSON object, so a missing key and a missing file look the same
    // to callers.
    QJsonObject fileContents() const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

private slots:
    // Qt Test calls this before each test function and data row. The name carries the function
    // name, for example settings-firstLaunchDefaults.json, and removing any leftover makes every
    // run start as a first launch.
    void init()
    {
        m_path = m_folder.filePath(QStringLiteral("settings-%1.json").arg(QTest::currentTestFunction()));
        QFile::remove(m_path);
    }

    // With no file on disk, the expected values are system appearance, English, and keep-on-top
    // on, and reading them must not create the file.
    void firstLaunchDefaults()
    {
        auto defaults = DefaultsStore::open(m_path);
        auto settings = makeSettings(*defaults);
        QCOMPARE(settings->appearance(), AppAppearance::system);
        QCOMPARE(settings->language(), AppLanguage::english);
        QVERIFY(settings->keepWindowOnTop());
        QVERIFY2(!QFile::exists(m_path), "reading the preferences writes nothing");
        QCOMPARE(AppCoordinator().page(), AppCoordinator::Page::queue);
    }

    // Appearance and language accept only their exact lower-case raw values, so Dark, auto, fr, IT
    // or a non-text value fall back to system or en. Keep-on-top honours only a stored bool, so
    // the text false or the number 0 still reads as true.
    void storedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");

        const QString appearance = QStringLiteral("PagrexAppearance");
        const QString language = QStringLiteral("PagrexLanguage");
        const QString keepOnTop = QStringLiteral("PagrexKeepWindowOnTop");
        QTest::newRow("light") << appearance << QVariant(QStringLiteral("light")) << "light";
        QTest::newRow("dark") << appearance << QVariant(QStringLiteral("dark")) << "dark";
        QTest::newRow("system") << appearance << QVariant(QStringLiteral("system")) << "system";
        QTest::newRow("capitalised Dark") << appearance << QVariant(QStringLiteral("Dark")) << "system";
        QTest::newRow("auto") << appearance << QVariant(QStringLiteral("auto")) << "system";
        QTest::newRow("appearance not text") << appearance << QVariant(true) << "system";
        QTest::newRow("it") << language << QVariant(QStringLiteral("it")) << "it";
        QTest::newRow("en") << language << QVariant(QStringLiteral("en")) << "en";
        QTest::newRow("EN") << language << QVariant(QStringLiteral("EN")) << "en";
        QTest::newRow("fr") << language << QVariant(QStringLiteral("fr")) << "en";
        QTest::newRow("empty language") << language << QVariant(QString()) << "en";
        QTest::newRow("IT") << language << QVariant(QStringLiteral("IT")) << "en";
        QTest::newRow("false") << keepOnTop << QVariant(false) << "false";
        QTest::newRow("true") << keepOnTop << QVariant(true) << "true";
        QTest::newRow("text false") << keepOnTop << QVariant(QStringLiteral("false")) << "true";
        QTest::newRow("number 0") << keepOnTop << QVariant(0) << "true";
    }

    // The writer lives in its own block, so its store is destroyed and flushed before a second
    // store reads the file back, as a new launch would.
    void storedValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        {
            auto writer = DefaultsStore::open(m_path);
            writer->setValue(key, stored);
        }
        auto defaults = DefaultsStore::open(m_path);
        auto settings = makeSettings(*defaults);
        // Turns whichever preference the row's key names into text, so one expected column serves
        // all three; any other key is read as the bool.
        const QString loaded = key == QLatin1String("PagrexAppearance") ? settings->appearance().rawValue()
                               : key == QLatin1String("PagrexLanguage") ? settings->language().rawValue()
                               : settings->keepWindowOnTop()            ? QStringLiteral("true")
                                                                        : QStringLiteral("false");
        QCOMPARE(loaded, expected);
    }

    // Checks that each setter reaches the file before anything is destroyed, and that the flag is
    // stored as a JSON bool, not as text.
    void assignmentsAreWrittenAtOnceWithTheirTypes()
    {
        auto defaults = DefaultsStore::open(m_path);
        auto settings = makeSettings(*defaults);
        settings->setAppearance(AppAppearance::dark);
        settings->setLanguage(AppLanguage::italian);
        settings->setKeepWindowOnTop(false);

        // Read from disk while the store is still open: nothing waits for a later sync.
        const QJsonObject written = fileContents();
        QCOMPARE(written.value(QStringLiteral("PagrexAppearance")), QJsonValue(QStringLiteral("dark")));
        QCOMPARE(written.value(QStringLiteral("PagrexLanguage")), QJsonValue(QStringLiteral("it")));
        QCOMPARE(written.value(QStringLiteral("PagrexKeepWindowOnTop")), QJsonValue(false));
    }

    // The inner block destroys both settings and store before reopening, so the checks pass only
    // if the values come back from the file.
    void preferencesSurviveANewInstance()
    {
        {
            auto defaults = DefaultsStore::open(m_path);
            auto settings = makeSettings(*defaults);
            settings->setAppearance(AppAppearance::light);
            settings->setLanguage(AppLanguage::italian);
            settings->setKeepWindowOnTop(false);
        }
        auto defaults = DefaultsStore::open(m_path);
        auto settings = makeSettings(*defaults);
        QCOMPARE(settings->appearance(), AppAppearance::light);
        QCOMPARE(settings->language(), AppLanguage::italian);
        QCOMPARE(settings->keepWindowOnTop(), false);
    }

    // On a first launch the appearance is already system, yet setting it again must still emit
    // appearanceChanged once and write the key.
    void sameAppearanceIsWrittenAndSignalledAgain()
    {
        auto defaults = DefaultsStore::open(m_path);
        auto settings = makeSettings(*defaults);
        QSignalSpy applied(settings.get(), &AppSettings::appearanceChanged);
        settings->setAppearance(AppAppearance::system);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(fileContents().value(QStringLiteral("PagrexAppearance")), QJsonValue(QStringLiteral("system")));
    }

    // From every starting appearance, three cycles must visit all three values once and end where
    // they began, so the cycle is one loop of length three. The closing step pins one move of its
    // order, dark to system, and checks that the move is saved.
    void cyclingVisitsEveryAppearance()
    {
        auto defaults = DefaultsStore::open(m_path);
        auto settings = makeSettings(*defaults);
        for (AppAppearance start : AppAppearance::allCases()) {
            settings->setAppearance(start);
            QStringList visited;
            for (int step = 0; step < 3; ++step) {
                settings->cycleAppearance();
                visited << settings->appearance().rawValue();
            }
            QCOMPARE(settings->appearance(), start);
            // Sorting ignores the visiting order, which only the dark case below pins down.
            visited.sort();
            QCOMPARE(visited, (QStringList{"dark", "light", "system"}));
        }
        settings->setAppearance(AppAppearance::dark);
        settings->cycleAppearance();
        QCOMPARE(settings->appearance(), AppAppearance::system);
        QCOMPARE(fileContents().value(QStringLiteral("PagrexAppearance")), QJsonValue(QStringLiteral("system")));
    }

    // fromRawValue is case-sensitive and takes the short raw value, not a name, so Dark and
    // italian give an empty result.
    void rawValues()
    {
        QVERIFY(AppAppearance::fromRawValue(u"dark") == AppAppearance::dark);
        QVERIFY(!AppAppearance::fromRawValue(u"Dark"));
        QVERIFY(AppLanguage::fromRawValue(u"it") == AppLanguage::italian);
        QVERIFY(!AppLanguage::fromRawValue(u"italian"));
    }
};

PAGREX_TEST_CLASS(AppSettingsTests)

} // namespace pagrex

#include "AppSettingsTests.moc"
