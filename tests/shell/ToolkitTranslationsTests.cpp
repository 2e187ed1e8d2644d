/*
 * Checks that Qt's own dialog and button texts follow the application's language setting once a
 * ToolkitTranslations is tied to the shared settings. The translated texts are read through
 * QCoreApplication::translate, so the check sees whatever translators are installed at that
 * moment.
 */
#include "AppSettings.h"
#include "QtTestRegistry.h"
#include "ToolkitTranslations.h"

#include <QCoreApplication>
#include <QTest>

namespace pagrex {

class ToolkitTranslationsTests : public QObject
{
    Q_OBJECT

private slots:
    void qtsOwnTextsFollowTheInterfaceLanguage()
    {
        AppSettings &settings = AppSettings::shared();
        settings.setLanguage(AppLanguage::italian);
        ToolkitTranslations translations(settings);
        // Texts of the open dialog and of the standard buttons.
        const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        QCOMPARE(lookIn(), QStringLiteral("Cerca in:"));
        QCOMPARE(cancel(), QStringLiteral("Annulla"));

        // Switching back and forth shows that the Italian texts are removed and then installed
        // again, not only added once.
        settings.setLanguage(AppLanguage::english);
        QCOMPARE(lookIn(), QStringLiteral("Look in:"));
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        settings.setLanguage(AppLanguage::italian);
        QCOMPARE(cancel(), QStringLiteral("Annulla"));
        // The settings object is shared, so the test leaves it in English for whatever runs after
        // it.
        settings.setLanguage(AppLanguage::english);
    }
};

PAGREX_TEST_CLASS(ToolkitTranslationsTests)

} // namespace pagrex

#include "ToolkitTranslationsTests.moc"
