// The languages searchable text is read in: their names, and the settings page's list of the
// installed packs, used with the keyboard.
#include "AppSettings.h"
#include "InstalledLanguages.h"
#include "QtTestRegistry.h"
#include "RecognitionLanguageNames.h"
#include "WindowHarness.h"

#include <QAccessible>
#include <QTest>

using namespace pagrex;
using namespace pagrex::test;

namespace {

QWidget *focused()
{
    // The widget that holds keyboard focus right now, as the key presses below will reach it.
    return QApplication::focusWidget();
}

// The settings page with searchable text on, the keyboard on the window.
void openSettings(WindowHarness &h)
{
    // Searchable text is turned on first, since the languages row is disabled without it. The
    // window is then activated and awaited so key presses reach it. A failing QVERIFY here only
    // leaves this helper, not the calling test.
    h.model().setSearchableText(true);
    h.coordinator().setPage(AppCoordinator::Page::settings);
    h.view().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.view()));
}

QAbstractButton *languagesButton(WindowHarness &h)
{
    return h.find<QAbstractButton>("recognitionLanguagesButton");
}

// The popover's rows, top to bottom: each pack's name and whether it is checked, as assistive
// technology reads them.
QStringList readRows()
{
    QStringList rows;
    // Only a visible top-level widget with the popover's name is searched, so a popover that has
    // closed adds no rows.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->objectName() != QStringLiteral("recognitionLanguagesPopover"))
            continue;
        for (QWidget *row : window->findChildren<QWidget *>()) {
            if (!row->objectName().startsWith(QStringLiteral("recognitionLanguage_")))
                continue;
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(row);
            // If a row is not a checkable menu item, the list returned names only that row, so the
            // caller's comparison fails and shows which row it was.
            if (item->role() != QAccessible::MenuItem || !item->state().checkable)
                return {QStringLiteral("not a checkable menu item: ") + row->objectName()};
            // A checked row reads as its name followed by " [x]"; an unchecked one as the name
            // alone.
            rows << item->text(QAccessible::Name) + (item->state().checked ? QStringLiteral(" [x]") : QString());
        }
    }
    return rows;
}

bool popoverShown()
{
    // True while any visible top-level widget carries the popover's name.
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget *w) {
        return w->isVisible() && w->objectName() == QStringLiteral("recognitionLanguagesPopover");
    });
}

} // namespace

class RecognitionLanguagesTests : public QObject
{
    Q_OBJECT

private slots:
    void packsAreNamedForPeople_data()
    {
        // Each row gives a pack code, the interface language and the name expected. In English the
        // names are English; in Italian a language is named in its own tongue and a variant in
        // Italian, as with "Srpski (alfabeto latino)".
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English, in English") << "eng"
                                             << "en"
                                             << "English";
        QTest::newRow("English, in Italian") << "eng"
                                             << "it"
                                             << "English";
        QTest::newRow("Italian, in English") << "ita"
                                             << "en"
                                             << "Italian";
        QTest::newRow("Italian, in its own name") << "ita"
                                                  << "it"
                                                  << "Italiano";
        QTest::newRow("Spanish, not Spain's") << "spa"
                                              << "it"
                                              << "Español";
        QTest::newRow("a bibliographic code") << "chi_sim"
                                              << "en"
                                              << "Chinese (Simplified)";
        QTest::newRow("the script's own name") << "chi_tra"
                                               << "it"
                                               << "繁體中文 (tradizionale)";
        QTest::newRow("Latin script") << "srp_latn"
                                      << "it"
                                      << "Srpski (alfabeto latino)";
        QTest::newRow("Cyrillic, the default") << "srp"
                                               << "it"
                                               << "Српски";
        QTest::newRow("two variants") << "chi_sim_vert"
                                      << "en"
                                      << "Chinese (Simplified, vertical)";
        QTest::newRow("Fraktur") << "deu_latf"
                                 << "en"
                                 << "German (Fraktur)";
        QTest::newRow("historical") << "ita_old"
                                    << "it"
                                    << "Italiano (antico)";
        QTest::newRow("no native name") << "lat"
                                        << "it"
                                        << "Latin";
        // A variant it does not know is shown raw in brackets, while a code that is not a
        // language, and the empty code, come back unchanged.
        QTest::newRow("an unknown variant") << "eng_x"
                                            << "en"
                                            << "English (x)";
        QTest::newRow("not a language") << "equ"
                                        << "en"
                                        << "equ";
        QTest::newRow("empty") << ""
                               << "it"
                               << "";
    }

    void packsAreNamedForPeople()
    {
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // The raw value is dereferenced at once, so only valid interface codes, "en" and "it", may
        // appear in the data.
        QCOMPARE(RecognitionLanguageNames::title(code, *AppLanguage::fromRawValue(language)), expected);
    }

    void packsAreSortedByTheirNames()
    {
        // Five codes with "eng" twice give four results, so the duplicate is dropped; in English
        // the order is Chinese, English, German, Italian by their English names.
        const QStringList codes{"ita", "eng", "deu", "chi_sim", "eng"};
        QCOMPARE(RecognitionLanguageNames::sortedByTitle(codes, AppLanguage::english),
                 (QStringList{"chi_sim", "eng", "deu", "ita"}));
        // Names in other scripts after the Latin ones.
        QCOMPARE(RecognitionLanguageNames::sortedByTitle(codes, AppLanguage::italian),
                 (QStringList{"deu", "eng", "ita", "chi_sim"}));
    }

    void languagesAreChosenWithTheKeyboard()
    {
        // The packs are declared before the harness, so they are in place for the whole test,
        // harness teardown included.
        const InstalledLanguages packs({"chi_sim", "deu", "eng", "ita"});
        WindowHarness h;
        openSettings(h);
        // Tab goes from the switch to the languages.
        h.find("searchableTextSwitch")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(focused(), languagesButton(h));
        // With nothing chosen yet, the button names only English, the interface language.
        QCOMPARE(languagesButton(h)->accessibleName(), QStringLiteral("Recognition languages: English"));
        press(Qt::Key_Return);
        QTRY_VERIFY(popoverShown());
        // The rows are in name order, with English checked.
        QCOMPARE(readRows(), (QStringList{"Chinese (Simplified)", "English [x]", "German", "Italian"}));
        // It opens on the first chosen language.
        QTRY_COMPARE(focused()->objectName(), QStringLiteral("recognitionLanguage_eng"));

        // Checking one adds it to what a run reads, and the list stays open for more.
        press(Qt::Key_Down);
        press(Qt::Key_Space);
        QVERIFY(popoverShown());
        QCOMPARE(readRows(), (QStringList{"Chinese (Simplified)", "English [x]", "German [x]", "Italian"}));
        QCOMPARE(h.model().textRecognition(AppLanguage::english).languages, (std::vector<std::string>{"eng", "deu"}));
        QCOMPARE(languagesButton(h)->accessibleName(), QStringLiteral("Recognition languages: English, German"));

        // Unchecking with Enter; the last one stays.
        press(Qt::Key_Up);
        press(Qt::Key_Return);
        QCOMPARE(h.model().textRecognition(AppLanguage::english).languages, (std::vector<std::string>{"deu"}));
        press(Qt::Key_Down);
        press(Qt::Key_Space);
        QCOMPARE(readRows(), (QStringList{"Chinese (Simplified)", "English", "German [x]", "Italian"}));
        QCOMPARE(h.model().textRecognition(AppLanguage::english).languages, (std::vector<std::string>{"deu"}));

        // Escape closes the popover and gives focus back to the button.
        press(Qt::Key_Escape);
        QTRY_VERIFY(!popoverShown());
        QCOMPARE(focused(), languagesButton(h));
        // The choice holds in the other language too.
        h.settings().setLanguage(AppLanguage::italian);
        QCOMPARE(languagesButton(h)->accessibleName(), QStringLiteral("Lingue di riconoscimento: Deutsch"));
        // The interface is put back to English so later tests start from it.
        h.settings().setLanguage(AppLanguage::english);
    }

    void withoutAChoiceTheButtonFollowsTheInterface()
    {
        // With no choice made, the English interface names English alone, and the Italian one
        // names English and Italiano.
        const InstalledLanguages packs({"deu", "eng", "fra", "ita"});
        WindowHarness h;
        openSettings(h);
        QCOMPARE(languagesButton(h)->accessibleName(), QStringLiteral("Recognition languages: English"));
        h.settings().setLanguage(AppLanguage::italian);
        QCOMPARE(languagesButton(h)->accessibleName(), QStringLiteral("Lingue di riconoscimento: English, Italiano"));
        // Past two, the button counts the others; its name still lists them all.
        h.model().setRecognitionLanguages({"ita", "eng", "deu", "fra"});
        QCOMPARE(shownText(h.find("recognitionLanguagesText")), QStringLiteral("Italiano, English +2"));
        QCOMPARE(languagesButton(h)->accessibleName(),
                 QStringLiteral("Lingue di riconoscimento: Italiano, English, Deutsch, Français"));
        h.settings().setLanguage(AppLanguage::english);
        QCOMPARE(shownText(h.find("recognitionLanguagesText")), QStringLiteral("Italian, English +2"));
    }

    void languagesAreLockedWithoutSearchableTextOrDuringARun()
    {
        const InstalledLanguages packs({"eng", "ita"});
        WindowHarness h;
        openSettings(h);
        QWidget *row = h.find("recognitionLanguagesRow");
        // The click opens the popover, so the test can then check that turning the switch off
        // closes it.
        QVERIFY(WindowHarness::click(languagesButton(h)));
        QTRY_VERIFY(popoverShown());

        // Switched off, the row is dimmed and the list closes.
        h.model().setSearchableText(false);
        QVERIFY(!row->isEnabled());
        QTRY_VERIFY(!popoverShown());
        // The click fails because the button is disabled along with its row.
        QVERIFY(!WindowHarness::click(languagesButton(h)));

        h.model().setSearchableText(true);
        QVERIFY(row->isEnabled());
        h.model().setQuality(QualityPreset::high);
        h.enqueue({h.writePDF("heavy.pdf", 40, 800)});
        // The run reads no text, which would only make it slower; the row follows the switch.
        h.model().setSearchableText(false);
        // The estimate starts while the switch is off; turning it back on mid-run leaves the row
        // disabled until the run is cancelled and the model is idle.
        h.model().estimateAll(AppLanguage::english);
        h.model().setSearchableText(true);
        QVERIFY(!row->isEnabled());
        h.model().cancelCurrentWork();
        QVERIFY(h.waitUntilIdle());
        QVERIFY(row->isEnabled());
    }
};

PAGREX_TEST_CLASS(RecognitionLanguagesTests)
#include "RecognitionLanguagesTests.moc"
