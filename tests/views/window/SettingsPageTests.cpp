// The settings page: its three cards write straight through to the settings store and the model.
#include "AppConfiguration.h"
#include "AppSettings.h"
#include "QtTestRegistry.h"
#include "WindowHarness.h"

#include <QuendaAppDesignSystem/containers/QuendaSectionCard.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRow.h>
#include <QuendaAppDesignSystem/form-controls/QuendaField.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSegmentedControl.h>

#include <QLineEdit>
#include <QTest>
#include <QUrlQuery>

using namespace pagrex;
using namespace pagrex::test;

namespace {

void openSettings(WindowHarness &h)
{
    // A failing QVERIFY here only leaves this helper, not the calling test.
    h.coordinator().setPage(AppCoordinator::Page::settings);
    QVERIFY(h.find("settingsView"));
}

// The buttons of a choice are named "segment" plus a zero-based index: qualityChoice 0 is High,
// appearanceChoice 2 is Dark, colourModeChoice 2 is Black & white.
QAbstractButton *segment(WindowHarness &h, const char *choice, int index)
{
    return h.find<QWidget>(QString::fromLatin1(choice))
        ->findChild<QAbstractButton *>(QStringLiteral("segment%1").arg(index));
}

QStringList cardTitles(WindowHarness &h)
{
    // The titles are listed in the order findChildren returns the cards.
    QStringList titles;
    for (auto *card : h.find("settingsView")->findChildren<QuendaSectionCard *>())
        titles << card->title();
    return titles;
}

QuendaSettingRow *rowLabelled(WindowHarness &h, const QString &label)
{
    // The first row whose label matches is returned; if none does, missingWidget is called.
    for (auto *row : h.find("settingsView")->findChildren<QuendaSettingRow *>()) {
        if (row->label() == label)
            return row;
    }
    missingWidget(QStringLiteral("row ") + label);
}

QString rowValue(QuendaSettingRow *row)
{
    QStringList texts;
    // Visible QuendaText children are matched by class name; the first is taken as the label and
    // the second as the value, and value(1) gives an empty string when fewer than two are found.
    for (QWidget *child : row->findChildren<QWidget *>()) {
        if (child->isVisible() && child->metaObject()->className() == QByteArray("QuendaText"))
            texts << shownText(child);
    }
    return texts.value(1);
}

} // namespace

class SettingsPageTests : public QObject
{
    Q_OBJECT

private slots:
    void showsThreeCardsInTheInterfaceLanguage()
    {
        WindowHarness h;
        openSettings(h);
        QCOMPARE(cardTitles(h), (QStringList{"General", "Output", "About"}));
        QCOMPARE(shownText(h.find("settingsTitle")), QStringLiteral("Settings"));
        // The version row shows the version, then the build in brackets, for example "2.1 (340)".
        const QString version = AppConfiguration::version() + " (" + AppConfiguration::build() + ")";
        QCOMPARE(rowValue(rowLabelled(h, "Version")), version);

        // Changed on the queue page, shown in the new language when the page opens.
        h.coordinator().setPage(AppCoordinator::Page::queue);
        h.settings().setLanguage(AppLanguage::italian);
        openSettings(h);
        QCOMPARE(cardTitles(h), (QStringList{"Generali", "File prodotti", "Informazioni"}));
        QCOMPARE(rowValue(rowLabelled(h, "Versione")), version);
        QCOMPARE(segment(h, "appearanceChoice", 2)->accessibleName(), QStringLiteral("Scuro"));
        // And live, while it is shown.
        h.settings().setLanguage(AppLanguage::english);
        QCOMPARE(cardTitles(h), (QStringList{"General", "Output", "About"}));
        QCOMPARE(segment(h, "qualityChoice", 0)->accessibleName(), QStringLiteral("High"));
    }

    void theHeaderCentresItsTitleBlock()
    {
        WindowHarness h;
        openSettings(h);
        QWidget *header = h.find("settingsHeader");
        QWidget *title = h.find("settingsTitle");
        QWidget *subtitle = h.find("settingsSubtitle");
        // The title block's top and bottom are measured in header coordinates. In a header 80
        // high, a title at 19 that is 24 tall puts the subtitle at 45; a 16-tall subtitle then
        // ends at 61, leaving 19 below to match the 19 above.
        const int top = title->mapTo(header, QPoint()).y();
        const int bottom = subtitle->mapTo(header, QPoint(0, subtitle->height())).y();
        QCOMPARE(title->height(), title->sizeHint().height());
        QCOMPARE(subtitle->mapTo(header, QPoint()).y(), top + title->height() + 2);
        QVERIFY(qAbs(top - (header->height() - bottom)) <= 1);
    }

    void everyCardFitsTheNarrowestWindow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "en";
        QTest::newRow("italian") << "it";
    }

    void everyCardFitsTheNarrowestWindow()
    {
        QFETCH(QString, language);
        WindowHarness h;
        h.settings().setLanguage(*AppLanguage::fromRawValue(language));
        // 440 by 540 is the narrowest window tried; QTRY_COMPARE waits for the page to be laid out
        // at that width.
        h.view().resize(440, 540);
        openSettings(h);
        QWidget *page = h.find("settingsView");
        QTRY_COMPARE(page->width(), 440);
        for (const char *name : {"generalSettingsCard", "outputSettingsCard", "aboutSettingsCard"}) {
            QWidget *card = h.find(QString::fromLatin1(name));
            // Each card must end at most at 428, which keeps a 12-point margin on the right.
            QVERIFY2(card->mapTo(page, QPoint(card->width(), 0)).x() <= 440 - 12, name);
        }
        QVERIFY(h.find("suffixField")->mapTo(page, QPoint(h.find("suffixField")->width(), 0)).x() <= 440);
        // The language goes back to English for the tests that follow.
        h.settings().setLanguage(AppLanguage::english);
    }

    void appearanceAndKeepOnTopWriteTheSettingsStore()
    {
        WindowHarness h;
        openSettings(h);
        // The link works both ways: clicking Dark writes the store, and writing light to the store
        // moves the control's selection.
        QVERIFY(WindowHarness::click(segment(h, "appearanceChoice", 2)));
        QVERIFY(h.settings().appearance() == AppAppearance::dark);
        h.settings().setAppearance(AppAppearance::light);
        QVERIFY(h.find<QuendaSegmentedControl>("appearanceChoiceControl")->selection() == QStringLiteral("light"));

        auto *keep = h.find<QAbstractButton>("keepOnTopSwitch");
        // Keep on top starts on; the click turns it off in the store, and setting it back in the
        // store checks the switch again.
        QVERIFY(keep->isChecked());
        QVERIFY(WindowHarness::click(keep));
        QVERIFY(!h.settings().keepWindowOnTop());
        h.settings().setKeepWindowOnTop(true);
        QVERIFY(keep->isChecked());
    }

    void qualitySuffixAndSearchableTextWriteTheModel()
    {
        WindowHarness h;
        openSettings(h);
        QuendaSettingRow *quality = rowLabelled(h, "Quality");
        // The default preset is the balanced one at 200 dpi; segment 0 selects High and its 300
        // dpi text.
        QCOMPARE(rowValue(quality), QStringLiteral("200 dpi: sharp pages at a moderate size"));
        QVERIFY(WindowHarness::click(segment(h, "qualityChoice", 0)));
        QVERIFY(h.model().quality() == QualityPreset::high);
        QCOMPARE(rowValue(quality), QStringLiteral("300 dpi: the sharpest pages, the largest files"));

        // Choosing the preset already chosen assigns it again, as the quality popover does:
        // the estimates made for it are dropped.
        h.enqueue({h.writePDF("estimated.pdf", 1)});
        h.model().estimateAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        // An estimate must be present before the same preset is chosen again, so its removal can
        // be seen.
        QVERIFY(h.model().jobs().first().estimatedByteCount);
        QVERIFY(WindowHarness::click(segment(h, "qualityChoice", 0)));
        QVERIFY(!h.model().jobs().first().estimatedByteCount);
        // The jobs are cleared so the flatten below runs on a single new file.
        h.model().clearJobs();

        auto *field = h.find<QuendaField>("suffixField");
        QCOMPARE(field->text(), QStringLiteral("-flattened"));
        // Selecting all first makes the typed text replace the default suffix, so the model ends
        // on "-flat".
        field->editor()->selectAll();
        QTest::keyClicks(field->editor(), QStringLiteral("-flat"));
        QCOMPARE(h.model().outputSuffix(), QStringLiteral("-flat"));

        h.enqueue({h.writePDF("a.pdf", 1)});
        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        // The output file name is the source's base name with the new suffix.
        QVERIFY(QFile::exists(h.path("a-flat.pdf")));

        auto *searchable = h.find<QAbstractButton>("searchableTextSwitch");
        // Searchable text starts off; the switch writes the model, and the model's change is
        // reflected back on the switch.
        QVERIFY(!searchable->isChecked());
        QCOMPARE(rowValue(rowLabelled(h, "Searchable text")),
                 QStringLiteral("Reads the words on each page so they can be found (slow)"));
        QVERIFY(WindowHarness::click(searchable));
        QVERIFY(h.model().searchableText());
        h.model().setSearchableText(false);
        QVERIFY(!searchable->isChecked());
    }

    void aSuffixTheEngineWouldRefuseSaysWhyAndIsNotStored_data()
    {
        // Each refused text: empty, blanks only, a path with slashes, one with a colon, and the
        // extension alone.
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("a path") << "/../x";
        QTest::newRow("a colon") << "a:b";
        QTest::newRow("the extension alone") << ".PDF";
    }

    void aSuffixTheEngineWouldRefuseSaysWhyAndIsNotStored()
    {
        QFETCH(QString, typed);
        WindowHarness h;
        openSettings(h);
        auto *field = h.find<QuendaField>("suffixField");
        // As pasted over the whole text: every text typed on the way to it would count.
        const auto type = [&field](const QString &text) {
            field->editor()->selectAll();
            // An empty text clears the selection with Backspace, since there is nothing to insert.
            if (text.isEmpty())
                QTest::keyClick(field->editor(), Qt::Key_Backspace);
            else
                field->editor()->insert(text);
        };
        const auto problemShown = [&h] {
            // Any visible widget with that name counts; none found, or only hidden ones, reads as
            // false.
            const auto problems = h.view().findChildren<QWidget *>(QStringLiteral("suffixProblem"));
            return std::any_of(problems.begin(), problems.end(), [](QWidget *w) { return w->isVisible(); });
        };
        QVERIFY(!problemShown());
        // A good suffix is stored first, so the test can see it kept when a refused one is typed.
        type(QStringLiteral("-kept"));

        type(typed);
        // The field keeps the refused text on screen while the model keeps "-kept".
        QCOMPARE(field->text(), typed);
        const QString why = QStringLiteral("The suffix must contain text and cannot contain a slash or a colon.");
        QCOMPARE(shownText(h.find("suffixProblem")), why);
        // The same reason is given to assistive technology as the field's description.
        QCOMPARE(field->accessibleDescription(), why);
        QCOMPARE(h.model().outputSuffix(), QStringLiteral("-kept"));
        h.settings().setLanguage(AppLanguage::italian);
        QCOMPARE(shownText(h.find("suffixProblem")),
                 QStringLiteral("Il suffisso deve contenere del testo e non può contenere barre né due punti."));
        h.settings().setLanguage(AppLanguage::english);

        // Leaving the page forgets the refused text; a good one is stored at once.
        h.coordinator().setPage(AppCoordinator::Page::queue);
        openSettings(h);
        field = h.find<QuendaField>("suffixField");
        QCOMPARE(field->text(), QStringLiteral("-kept"));
        // Typing a refused text and then a good one clears the problem and its description, and
        // stores the good one at once.
        type(typed);
        type(QStringLiteral("-fixed"));
        QVERIFY(!problemShown());
        QCOMPARE(field->accessibleDescription(), QString());
        QCOMPARE(h.model().outputSuffix(), QStringLiteral("-fixed"));
    }

    void colourModeWritesTheModelAndRunsUseIt()
    {
        WindowHarness h;
        openSettings(h);
        // Segment 2 is Black & white; the default mode keeps the page's own colours.
        QuendaSettingRow *colours = rowLabelled(h, "Colours");
        QCOMPARE(segment(h, "colourModeChoice", 2)->accessibleName(), QStringLiteral("Black & white"));
        QCOMPARE(rowValue(colours), QStringLiteral("The page's own colours"));
        h.enqueue({h.writePDF("a.pdf", 1)});
        h.model().estimateAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        QVERIFY(h.model().jobs().first().estimatedByteCount);

        // Like a preset, a colour mode drops the estimates made without it.
        QVERIFY(WindowHarness::click(segment(h, "colourModeChoice", 2)));
        // Choosing black and white drops the earlier estimate and switches the row to that mode's
        // description.
        QVERIFY(h.model().colourMode() == ColourMode::blackAndWhite);
        QVERIFY(!h.model().jobs().first().estimatedByteCount);
        QCOMPARE(rowValue(colours),
                 QStringLiteral("One bit a pixel at 300 dpi or more: the smallest files, for text and forms"));
        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        QFile output(h.path("a-flattened.pdf"));
        QVERIFY(output.open(QIODevice::ReadOnly));
        // The saved file names the PDF standard's CCITTFaxDecode filter, which stores images at
        // one bit per pixel.
        QVERIFY(output.readAll().contains("/CCITTFaxDecode"));

        h.settings().setLanguage(AppLanguage::italian);
        // Index 1 is the grey mode, named "Grigi" in Italian.
        QCOMPARE(segment(h, "colourModeChoice", 1)->accessibleName(), QStringLiteral("Grigi"));
    }

    void busyLocksOnlyTheOutputChoices()
    {
        WindowHarness h;
        h.model().setQuality(QualityPreset::high);
        h.enqueue({h.writePDF("heavy.pdf", 40, 800)});
        openSettings(h);
        // While the estimate runs, the quality and colour choices are locked but the quality row
        // itself is not; the suffix and searchable text rows are locked whole, while appearance,
        // keep on top, feedback and back stay usable.
        h.model().estimateAll(AppLanguage::english);
        QVERIFY(!h.find("qualityChoice")->isEnabled());
        QVERIFY(!h.find("colourModeChoice")->isEnabled());
        QVERIFY(rowLabelled(h, "Quality")->isEnabled());
        QVERIFY(!rowLabelled(h, "Suffix")->isEnabled());
        QVERIFY(!h.find("suffixField")->isEnabled());
        QVERIFY(!rowLabelled(h, "Searchable text")->isEnabled());
        QVERIFY(h.find("appearanceChoice")->isEnabled());
        QVERIFY(h.find("keepOnTopSwitch")->isEnabled());
        QVERIFY(h.find("feedbackButton")->isEnabled());
        QVERIFY(h.find("backButton")->isEnabled());
        // After the cancel, once the model is idle, the output choices are unlocked again.
        h.model().cancelCurrentWork();
        QVERIFY(h.waitUntilIdle());
        QVERIFY(h.find("qualityChoice")->isEnabled());
        QVERIFY(h.find("colourModeChoice")->isEnabled());
        QVERIFY(h.find("suffixField")->isEnabled());
    }

    void feedbackOpensTheLinkInTheInterfaceLanguage()
    {
        WindowHarness h;
        h.settings().setLanguage(AppLanguage::italian);
        openSettings(h);
        QVERIFY(WindowHarness::click(h.find<QAbstractButton>("feedbackButton")));
        // One click opens exactly one link, the Italian feedback URL, whose lang query item is
        // "it".
        QCOMPARE(h.workspace().opened.size(), 1);
        QCOMPARE(h.workspace().opened.at(0), AppConfiguration::feedbackURL(AppLanguage::italian));
        QCOMPARE(QUrlQuery(h.workspace().opened.at(0)).queryItemValue("lang"), QStringLiteral("it"));
        h.settings().setLanguage(AppLanguage::english);
    }

    void backReturnsToTheQueueAndChangesNothing()
    {
        WindowHarness h;
        openSettings(h);
        // Back switches the page to the queue, and the settings view is gone once the event loop
        // has run.
        QVERIFY(WindowHarness::click(h.find<QAbstractButton>("backButton")));
        QVERIFY(h.coordinator().page() == AppCoordinator::Page::queue);
        QTRY_VERIFY(!h.view().findChild<QWidget *>("settingsView"));
        // The stored settings and the model keep their defaults: system appearance, keep on top on
        // and the balanced preset.
        QVERIFY(h.settings().appearance() == AppAppearance::system);
        QVERIFY(h.settings().keepWindowOnTop());
        QVERIFY(h.model().quality() == QualityPreset::balanced);
    }
};

PAGREX_TEST_CLASS(SettingsPageTests)
#include "SettingsPageTests.moc"
