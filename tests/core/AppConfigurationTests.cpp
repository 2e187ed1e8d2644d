/*
 * Qt Test cases for AppConfiguration. They check the version and build strings against the
 * EXPECTED_VERSION and EXPECTED_BUILD_TEXT macros the compile defines, and the shape of the
 * feedback base address. For each app language they check the feedback link both decoded, item by
 * item, and as encoded text. The class is registered with PAGREX_TEST_CLASS, and its moc output is
 * included at the end.
 */
#include "AppConfiguration.h"

#include "QtTestRegistry.h"

#include <QSysInfo>
#include <QTest>
#include <QUrlQuery>

namespace pagrex {

class AppConfigurationTests : public QObject
{
    Q_OBJECT

private slots:
    void versionAndBuildComeFromTheBuild()
    {
        QCOMPARE(AppConfiguration::version(), QStringLiteral(EXPECTED_VERSION));
        const QString buildText = QStringLiteral(EXPECTED_BUILD_TEXT);
        // An empty EXPECTED_BUILD_TEXT means build() must fall back to version().
        QCOMPARE(AppConfiguration::build(), buildText.isEmpty() ? AppConfiguration::version() : buildText);
    }

    void baseIsAnAbsoluteAddressEndingInApps()
    {
        const QUrl base = AppConfiguration::feedbackBaseURL();
        QVERIFY(base.isValid());
        QVERIFY(!base.isRelative());
        QVERIFY(!base.host().isEmpty());
        QVERIFY(base.path().endsWith(QLatin1String("apps/")));
    }

    void feedbackLink_data()
    {
        QTest::addColumn<int>("language");
        // The language travels as an int column and is turned back into an AppLanguage with
        // AppLanguage::Case in the test.
        QTest::newRow("english") << int(AppLanguage::english);
        QTest::newRow("italian") << int(AppLanguage::italian);
    }

    void feedbackLink()
    {
        QFETCH(int, language);
        const AppLanguage appLanguage = AppLanguage::Case(language);
        const QUrl link = AppConfiguration::feedbackURL(appLanguage);
        const QUrl base = AppConfiguration::feedbackBaseURL();

        QVERIFY(link.isValid());
        // Stripping query and fragment must leave exactly the base, so the link changes nothing in
        // the base's path.
        QCOMPARE(link.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment), base);
        QCOMPARE(link.fragment(), QStringLiteral("feedback"));

        const QUrlQuery query(link);
        QList<QPair<QString, QString>> expected{
            {"app", "pagrex"},
            {"v", AppConfiguration::version()},
            {"b", AppConfiguration::build()},
            {"os", QSysInfo::prettyProductName()},
            {"arch", QSysInfo::buildCpuArchitecture()},
            {"lang", appLanguage.rawValue()},
        };
        // The items are compared as an ordered list, so a reordered, missing or extra parameter
        // fails.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded), expected);

        // The encoded text keeps one item per pair and ends with the language and the fragment.
        const QString encoded = link.toString(QUrl::FullyEncoded);
        QVERIFY2(!encoded.contains(QLatin1Char(' ')), qPrintable(encoded));
        // A raw "+" reads as a space on the receiving page.
        QVERIFY2(!encoded.contains(QLatin1Char('+')), qPrintable(encoded));
        QVERIFY2(encoded.endsWith(QStringLiteral("&lang=%1#feedback").arg(appLanguage.rawValue())),
                 qPrintable(encoded));
        // Six items need five separators; an '&' inside a value would have to be encoded to keep
        // the count at five.
        QCOMPARE(encoded.count(QLatin1Char('&')), 5);
        // A second call must give an equal link.
        QCOMPARE(AppConfiguration::feedbackURL(appLanguage), link);
    }
};

PAGREX_TEST_CLASS(AppConfigurationTests)

} // namespace pagrex

#include "AppConfigurationTests.moc"
