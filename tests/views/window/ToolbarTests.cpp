// The two toolbars, the quality popover, the language menu and the window's size limits.
#include "AppSettings.h"
#include "PagrexChoiceRow.h"
#include "PhosphorIcon.h"
#include "QtTestRegistry.h"
#include "QualityPopover.h"
#include "QueuePage.h"
#include "QueueToolbar.h"
#include "WindowHarness.h"

#include <QApplication>

#include "AppSettings.h"
#include "JobRow.h"

#include <QuendaAppDesignSystem/buttons/QuendaIconButton.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenuOverlay.h>

#include <QTest>

using namespace pagrex;
using namespace pagrex::test;

namespace {

// Finds a button by object name anywhere under the content view, hidden or not. The result is null
// when no child has that name.
QAbstractButton *button(WindowHarness &h, const char *name)
{
    return h.view().findChild<QAbstractButton *>(QString::fromLatin1(name));
}

QString qualityText(WindowHarness &h)
{
    // The button's accessible name carries the whole label, such as "Quality: Balanced".
    return button(h, "qualityButton")->accessibleName();
}

} // namespace

// Each slot builds its own WindowHarness, so each test starts with a fresh window and model, and
// with English, system appearance and keep-on-top set.
class ToolbarTests : public QObject
{
    Q_OBJECT

private slots:
    void queueToolbarIsLockedWhileBusyAndTheTitleToolbarIsNot()
    {
        WindowHarness h;
        // A 40-page file at the high preset gives estimation enough work that it is still running
        // when the buttons are checked.
        h.model().setQuality(QualityPreset::high);
        h.enqueue({h.writePDF("heavy.pdf", 40, 800)});
        for (const char *name : {"clearButton", "qualityButton", "addButton"})
            QVERIFY2(button(h, name)->isEnabled(), name);

        // Starting estimation makes the model busy, which should disable the three queue-toolbar
        // buttons.
        h.model().estimateAll(AppLanguage::english);
        for (const char *name : {"clearButton", "qualityButton", "addButton"})
            QVERIFY2(!button(h, name)->isEnabled(), name);
        // The title toolbar stays usable while work runs.
        for (const char *name : {"appearanceButton", "languageSelector", "keepOnTopButton", "settingsButton"})
            QVERIFY2(button(h, name)->isEnabled(), name);
        // A click that slips through while busy changes nothing.
        QMetaObject::invokeMethod(button(h, "clearButton"), "clicked");
        // The invoked "clicked" skips the disabled check a real mouse click would hit, and the job
        // is still there.
        QCOMPARE(h.model().jobs().size(), 1);
        // Cancelling ends the busy state. The clear button must come back once the model is idle.
        h.model().cancelCurrentWork();
        QVERIFY(h.waitUntilIdle());
        QVERIFY(button(h, "clearButton")->isEnabled());
    }

    void clearEmptiesTheQueueAndDropsTheMessage()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("a.pdf", 1), h.writeFile("b.txt", "x")});
        // The message is cleared first, so the check below depends only on the text file added
        // next.
        h.model().clearErrorMessage();
        h.enqueue({h.writeFile("c.txt", "x")});
        QVERIFY(h.model().errorMessage());
        QVERIFY(WindowHarness::click(button(h, "clearButton")));
        QVERIFY(h.model().jobs().isEmpty());
        QVERIFY(!h.model().errorMessage());
        // With the queue empty, the clear button is hidden as well as cleared.
        QVERIFY(!button(h, "clearButton")->isVisible());
    }

    void addAsksTheOpenPanel()
    {
        WindowHarness h;
        // The harness chooser answers with this file, so the click adds it without a real open
        // panel.
        h.chooser().nextAnswer = {h.writePDF("chosen.pdf", 2)};
        QVERIFY(WindowHarness::click(button(h, "addButton")));
        QVERIFY(h.waitUntilIdle());
        QCOMPARE(h.model().jobs().size(), 1);
        QCOMPARE(h.rows().size(), 1);
    }

    void appearanceButtonCyclesAndShowsTheAppearance()
    {
        WindowHarness h;
        auto *icon =
            qobject_cast<PhosphorIcon *>(static_cast<QuendaIconButton *>(button(h, "appearanceButton"))->icon());
        const QList<std::pair<AppAppearance, PhosphorGlyph>> cycle = {
            {AppAppearance::light, PhosphorGlyph::sun},
            {AppAppearance::dark, PhosphorGlyph::moon},
            {AppAppearance::system, PhosphorGlyph::circleHalf}};
        // The harness starts in system appearance, which shows the half-circle. Each click then
        // moves system → light → dark → system.
        QCOMPARE(icon->glyph(), PhosphorGlyph::circleHalf);
        for (const auto &[appearance, glyph] : cycle) {
            QVERIFY(WindowHarness::click(button(h, "appearanceButton")));
            QVERIFY(h.settings().appearance() == appearance);
            QCOMPARE(icon->glyph(), glyph);
        }
    }

    void keepOnTopButtonIsPressedExactlyWhileTheFlagIsSet()
    {
        WindowHarness h;
        auto *keep = static_cast<QuendaIconButton *>(button(h, "keepOnTopButton"));
        // Pressed from the start because the harness turns keep-on-top on.
        QVERIFY(keep->isPressed());
        QVERIFY(WindowHarness::click(keep));
        QVERIFY(!h.settings().keepWindowOnTop());
        QVERIFY(!keep->isPressed());
        // Setting the flag directly presses the button again, so the button follows the setting
        // and not only its own clicks.
        h.settings().setKeepWindowOnTop(true);
        QVERIFY(keep->isPressed());
    }

    void settingsButtonOpensTheSettingsPage()
    {
        WindowHarness h;
        QVERIFY(WindowHarness::click(button(h, "settingsButton")));
        QVERIFY(h.coordinator().page() == AppCoordinator::Page::settings);
        QVERIFY(h.find("settingsView"));
        QVERIFY(!h.view().queuePage()->isVisible());
        // The back button returns to the queue page and shows it again.
        QVERIFY(WindowHarness::click(h.find<QAbstractButton>("backButton")));
        QVERIFY(h.coordinator().page() == AppCoordinator::Page::queue);
        QVERIFY(h.view().queuePage()->isVisible());
    }

    void qualityPopoverChoosesAPresetAndCloses()
    {
        WindowHarness h;
        // Balanced is the preset in a fresh harness.
        QCOMPARE(qualityText(h), QStringLiteral("Quality: Balanced"));
        auto *toolbar = h.view().queuePage()->queueToolbar();
        QVERIFY(WindowHarness::click(button(h, "qualityButton")));
        QVERIFY(toolbar->isQualityPopoverShown());
        auto *balanced = h.find<PagrexChoiceRow>("qualityChoice_balanced");
        QVERIFY(balanced->isSelected());
        QVERIFY(!h.find<PagrexChoiceRow>("qualityChoice_high")->isSelected());
        // Clear of the window's edges, though the button sits near the left one.
        const QRect window(h.view().mapToGlobal(QPoint(0, 0)), h.view().size());
        const QRect popover = h.find("qualityPopover")->geometry();
        // The popover's geometry is compared with the window mapped to global coordinates, and
        // must stay 12 px inside each side edge.
        QVERIFY(popover.left() >= window.left() + 12);
        QVERIFY(popover.right() <= window.right() - 12);
        QVERIFY(WindowHarness::click(h.find<PagrexChoiceRow>("qualityChoice_compact")));
        QVERIFY(h.model().quality() == QualityPreset::compact);
        // QTRY because the popover may close after the click returns.
        QTRY_VERIFY(!toolbar->isQualityPopoverShown());
        QCOMPARE(qualityText(h), QStringLiteral("Quality: Compact"));
    }

    void qualityPopoverChoosesAColourModeAndCloses()
    {
        WindowHarness h;
        auto *toolbar = h.view().queuePage()->queueToolbar();
        QVERIFY(WindowHarness::click(button(h, "qualityButton")));
        QVERIFY(h.find<PagrexChoiceRow>("colourModeChoice_colour")->isSelected());
        QVERIFY(!h.find<PagrexChoiceRow>("colourModeChoice_grey")->isSelected());
        // The preset keeps the focus as the popover opens.
        QTRY_COMPARE(QApplication::focusWidget(), h.find<QWidget>("qualityChoice_balanced"));
        QVERIFY(WindowHarness::click(h.find<PagrexChoiceRow>("colourModeChoice_grey")));
        QVERIFY(h.model().colourMode() == ColourMode::grey);
        // Choosing a colour mode leaves the preset as it was.
        QVERIFY(h.model().quality() == QualityPreset::balanced);
        QTRY_VERIFY(!toolbar->isQualityPopoverShown());
        QVERIFY(WindowHarness::click(button(h, "qualityButton")));
        // Reopening shows both the grey mode and the balanced preset selected.
        QVERIFY(h.find<PagrexChoiceRow>("colourModeChoice_grey")->isSelected());
        QVERIFY(h.find<PagrexChoiceRow>("qualityChoice_balanced")->isSelected());
    }

    void qualityButtonClosesItsOwnPopover()
    {
        WindowHarness h;
        auto *toolbar = h.view().queuePage()->queueToolbar();
        QVERIFY(WindowHarness::click(button(h, "qualityButton")));
        QTRY_VERIFY(h.find("qualityPopover"));
        // A direct mouse click at (10, 10) on the quality button while its popover is open.
        QTest::mouseClick(button(h, "qualityButton"), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(!toolbar->isQualityPopoverShown());
        // After a short wait the popover must still be closed, so that one click did not close it
        // and then reopen it.
        QTest::qWait(50);
        QVERIFY(!toolbar->isQualityPopoverShown());
        // Closing by the button chooses nothing, so the preset stays balanced.
        QVERIFY(h.model().quality() == QualityPreset::balanced);
    }

    void choosingTheSamePresetAgainResetsTheEstimates()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("a.pdf", 1)});
        h.model().estimateAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        QVERIFY(h.model().estimatedOutputByteCount());
        QVERIFY(WindowHarness::click(button(h, "qualityButton")));
        // Picking the preset that is already chosen still clears the estimate.
        QVERIFY(WindowHarness::click(h.find<PagrexChoiceRow>("qualityChoice_balanced")));
        QVERIFY(!h.model().estimatedOutputByteCount());
        QTRY_VERIFY(!h.view().queuePage()->queueToolbar()->isQualityPopoverShown());
    }

    void languageMenuSwitchesEveryTextAtOnce()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("a.pdf", 1)});
        QuendaLanguageMenuOverlay *menu = h.view().languageMenu();
        QVERIFY(WindowHarness::click(button(h, "languageSelector")));
        // A non-null anchor means the menu is open.
        QVERIFY(menu->anchor());
        QVERIFY(h.find("quendaLanguageMenu"));
        // The selector again (the click lands on the open menu's layer): closed.
        const QPoint selector = button(h, "languageSelector")->mapTo(&h.view(), QPoint(17, 15));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->mapFrom(&h.view(), selector));
        QVERIFY(!menu->anchor());

        QVERIFY(WindowHarness::click(button(h, "languageSelector")));
        QVERIFY(WindowHarness::click(h.find<QAbstractButton>("languageRow_it")));
        QVERIFY(h.settings().language() == AppLanguage::italian);
        QVERIFY(!menu->anchor());
        // The title, quality label, footer, column labels, row tag, row detail and tooltip all
        // switch to Italian after one choice.
        QCOMPARE(shownText(h.find("queueTitle")), QStringLiteral("Appiattisci PDF"));
        QCOMPARE(qualityText(h), QStringLiteral("Qualità: Bilanciata"));
        QCOMPARE(shownText(h.find("footerSummary")), QStringLiteral("1 file da appiattire"));
        QCOMPARE(shownText(h.find("fileColumnLabel")), QStringLiteral("FILE"));
        QCOMPARE(shownText(h.find("outputColumnLabel")), QStringLiteral("RISULTATO"));
        QCOMPARE(h.rows().at(0)->findChild<QWidget *>("statusTag")->accessibleName(), QStringLiteral("Pronto"));
        QVERIFY(shownText(h.rows().at(0)->findChild<QWidget *>("fileDetail")).contains(QStringLiteral("1 pagina")));
        QCOMPARE(button(h, "settingsButton")->toolTip(), QStringLiteral("Impostazioni"));
        // Switching back through the settings updates the texts again.
        h.settings().setLanguage(AppLanguage::english);
        QCOMPARE(shownText(h.find("queueTitle")), QStringLiteral("Flatten PDFs"));
    }

    void theWindowKeepsItsSizeLimits()
    {
        WindowHarness h;
        // Minimum 440×540 and maximum width 620, with height left unlimited. The starting 480×680
        // comes from the harness.
        QCOMPARE(h.view().minimumSize(), QSize(440, 540));
        QCOMPARE(h.view().maximumWidth(), 620);
        QCOMPARE(h.view().maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(h.view().size(), QSize(480, 680));
        // Every band still fits at the smallest size.
        h.view().resize(440, 540);
        // QTRY because the resize may take effect after the call.
        QTRY_COMPARE(h.view().size(), QSize(440, 540));
        // At the smallest width, the right edges of both the settings and flatten buttons must
        // still lie within 440 px.
        QVERIFY(button(h, "settingsButton")->geometry().right() < 440);
        QVERIFY(h.find("flattenButton")->mapTo(&h.view(), QPoint(0, 0)).x() + h.find("flattenButton")->width() <= 440);
    }
};

PAGREX_TEST_CLASS(ToolbarTests)
#include "ToolbarTests.moc"
