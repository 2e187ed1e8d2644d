// The window used with the keyboard alone: the quality popover, the queue list, the settings
// page, and Tab in reading order.
#include "AppCoordinator.h"
#include "JobRow.h"
#include "QtTestRegistry.h"
#include "QualityTexts.h"
#include "QueueList.h"
#include "QueuePage.h"
#include "QueueToolbar.h"
#include "WindowHarness.h"

#include <QFile>
#include <QTest>

using namespace pagrex;
using namespace pagrex::test;

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Whether the keyboard's focus is on a control of a row of the queue.
bool focusInARow()
{
    // Walking up the parent chain means focus on any control inside a row counts, not only focus
    // on the row itself.
    for (QWidget *widget = focused(); widget; widget = widget->parentWidget()) {
        if (qobject_cast<JobRow *>(widget))
            return true;
    }
    return false;
}

// Whether `b` comes after `a` in reading order: below it, or beside it to the right.
bool readsAfter(const QWidget *a, const QWidget *b)
{
    const QRect ra(a->mapTo(a->window(), QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(b->window(), QPoint(0, 0)), b->size());
    // QRect::bottom() is top + height - 1. For example, a spans y 0 to 19, so its bottom is 19. If
    // b's top is 10, the two overlap and their left edges decide the order. If b's top is 20, they
    // do not overlap, and 20 >= 19 puts b after a.
    const bool besides = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    return besides ? rb.left() > ra.left() : rb.top() >= ra.bottom();
}

// Opens the window with the keyboard on it and three files queued.
void prepare(WindowHarness &h)
{
    h.enqueue({h.writePDF("a.pdf", 1), h.writePDF("b.pdf", 1), h.writePDF("c.pdf", 1)});
    // Key presses reach the focused widget only in the active window, so the test waits for the
    // window to become active.
    h.view().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.view()));
}

QStringList queuedNames(WindowHarness &h)
{
    QStringList names;
    for (const FlattenJob &job : h.model().jobs())
        names << QString::fromStdString(job.sourcePath.filename().string());
    return names;
}

} // namespace

class KeyboardUseTests : public QObject
{
    Q_OBJECT

private slots:
    void aQualityIsChosenWithArrowsAndEnter()
    {
        WindowHarness h;
        prepare(h);
        const QualityPreset before = h.model().quality();
        const auto presets = QualityPreset::allCases();
        const auto at = std::find(presets.begin(), presets.end(), before) - presets.begin();
        const bool last = at + 1 == qsizetype(presets.size());
        // The target is the next preset, or the previous one if the current preset is last. For
        // example, with three presets and the current one at index 1, the target is index 2 and
        // Down is pressed. At index 2 the target would be index 1 and Up would be pressed.
        const QualityPreset wanted = presets[std::size_t(last ? at - 1 : at + 1)];

        h.find<QWidget>("qualityButton")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QVERIFY(h.view().queuePage()->queueToolbar()->isQualityPopoverShown());
        // The popover opens with the focus on the current choice.
        QTRY_COMPARE(focused()->objectName(), QStringLiteral("qualityChoice_") + QualityTexts::rawValue(before));
        press(last ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(focused()->objectName(), QStringLiteral("qualityChoice_") + QualityTexts::rawValue(wanted));
        press(Qt::Key_Return);
        QVERIFY(h.model().quality() == wanted);
        QTRY_VERIFY(!h.view().queuePage()->queueToolbar()->isQualityPopoverShown());
    }

    void escapeClosesThePopover()
    {
        WindowHarness h;
        prepare(h);
        const QualityPreset before = h.model().quality();
        h.find<QWidget>("qualityButton")->setFocus(Qt::TabFocusReason);
        // Space opens the popover just as Return does. The focus moving into the popover is polled
        // before Escape is sent.
        press(Qt::Key_Space);
        QTRY_VERIFY(h.view().queuePage()->queueToolbar()->isQualityPopoverShown());
        QTRY_VERIFY(focused()->objectName().startsWith(QStringLiteral("qualityChoice_")));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!h.view().queuePage()->queueToolbar()->isQualityPopoverShown());
        QVERIFY(h.model().quality() == before);
    }

    void deleteRemovesTheCurrentFile()
    {
        WindowHarness h;
        prepare(h);
        auto *list = h.find<QueueList>("queueList");
        list->setFocus(Qt::TabFocusReason);
        // When the list takes the focus, the first job becomes current.
        QVERIFY(list->currentJob() == h.model().jobs().at(0).id);
        press(Qt::Key_Down);
        QVERIFY(list->currentJob() == h.model().jobs().at(1).id);
        QVERIFY(h.rowNamed("b.pdf")->isCurrent());
        press(Qt::Key_Delete);
        QCOMPARE(queuedNames(h), QStringList({"a.pdf", "c.pdf"}));
        // The file after it is current; the focus stays on the list.
        QVERIFY(list->currentJob() == h.model().jobs().at(1).id);
        QCOMPARE(focused(), list);
        press(Qt::Key_Up);
        press(Qt::Key_Delete);
        QCOMPARE(queuedNames(h), QStringList({"c.pdf"}));
    }

    void removingFromARowLeavesTheFocusOnTheList()
    {
        WindowHarness h;
        prepare(h);
        h.rowNamed("a.pdf")->findChild<QWidget *>("removeButton")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QCOMPARE(queuedNames(h), QStringList({"b.pdf", "c.pdf"}));
        // Once the row's remove button is pressed, the focus goes to the list and not to another
        // row.
        QVERIFY(!focusInARow());
        QCOMPARE(focused()->objectName(), QStringLiteral("queueList"));
    }

    void settingsOpenAndCloseWithTheKeyboard()
    {
        WindowHarness h;
        prepare(h);
        h.find<QWidget>("settingsButton")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QVERIFY(h.coordinator().page() == AppCoordinator::Page::settings);
        // Opening settings puts the focus on the back button. Going back returns it to the
        // settings button.
        QCOMPARE(focused()->objectName(), QStringLiteral("backButton"));
        press(Qt::Key_Return);
        QVERIFY(h.coordinator().page() == AppCoordinator::Page::queue);
        QCOMPARE(focused()->objectName(), QStringLiteral("settingsButton"));

        press(Qt::Key_Return);
        QVERIFY(h.coordinator().page() == AppCoordinator::Page::settings);
        // Escape leaves the page from any of its controls.
        press(Qt::Key_Tab);
        press(Qt::Key_Escape);
        QVERIFY(h.coordinator().page() == AppCoordinator::Page::queue);
        QCOMPARE(focused()->objectName(), QStringLiteral("settingsButton"));
    }

    void escapeCancelsARun()
    {
        WindowHarness h;
        // A 200-page file keeps the run busy long enough for Escape to cancel it. The cancelled
        // job has no result.
        h.enqueue({h.writePDF("long.pdf", 200, 600)});
        h.view().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.view()));
        h.find<QWidget>("flattenButton")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QVERIFY(h.model().isBusy());
        press(Qt::Key_Escape);
        QVERIFY(h.waitUntilIdle());
        QVERIFY(!h.model().jobs().at(0).state.result());
    }

    // Flatten (or Estimate) turns into Cancel under the focus, Cancel into "Cancelling…", and
    // back: the focus follows within the footer and never lands on a row of its own.
    void theFocusStaysOnTheFootersAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("flatten") << "flattenButton";
        QTest::newRow("estimate") << "estimateButton";
    }

    void theFocusStaysOnTheFootersAction()
    {
        QFETCH(QString, action);
        WindowHarness h;
        h.model().setQuality(QualityPreset::high);
        // A saved file's row has a folder button, the first control after the footer's.
        h.enqueue({h.writePDF("saved.pdf", 1)});
        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        h.enqueue({h.writePDF("heavy.pdf", 40, 800)});
        h.view().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.view()));
        QStringList visited;
        // Any focus change that lands inside a row is recorded. The list must stay empty.
        QObject::connect(qApp, &QApplication::focusChanged, &h.view(), [&](QWidget *, QWidget *now) {
            if (focusInARow())
                visited << now->objectName();
        });

        h.find<QWidget>(action)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QVERIFY(h.model().isBusy());
        // The focus follows the footer: to Cancel when the run starts, then to the summary while
        // cancelling, since Cancel is then disabled, and back to the action button once idle.
        QCOMPARE(focused()->objectName(), QStringLiteral("cancelButton"));
        press(Qt::Key_Return);
        QVERIFY(h.model().isCancelling());
        QCOMPARE(focused()->objectName(), QStringLiteral("footerSummary"));
        QVERIFY(h.waitUntilIdle());
        QCOMPARE(focused()->objectName(), action);
        QCOMPARE(visited, QStringList());
    }

    void tabFollowsTheReadingOrderOnBothPages()
    {
        // A saved file, a failed one (its tag takes the focus) and a ready one; no scrolling.
        WindowHarness h;
        // At a height of 1000 every row fits, so Tab never has to scroll.
        h.view().resize(480, 1000);
        // Deleting gone.pdf before the run makes it fail. That gives the three row states: saved,
        // failed and, after the next enqueue, ready.
        h.enqueue({h.writePDF("saved.pdf", 1), h.writePDF("gone.pdf", 1)});
        QFile::remove(h.path("gone.pdf"));
        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        h.model().clearErrorMessage();
        h.enqueue({h.writePDF("ready.pdf", 1)});
        QWidget *failedTag = h.rowNamed("gone.pdf")->findChild<QWidget *>("statusTag");
        for (AppCoordinator::Page page : {AppCoordinator::Page::queue, AppCoordinator::Page::settings}) {
            h.coordinator().setPage(page);
            QApplication::processEvents();
            const QList<QWidget *> visited = tabThrough(&h.view());
            QVERIFY(visited.size() > 5);
            // The failed row's status tag takes the focus on the queue page and is not visited on
            // the settings page.
            QCOMPARE(visited.contains(failedTag), page == AppCoordinator::Page::queue);
            // Each control visited must come after the one before it in reading order.
            for (qsizetype i = 1; i < visited.size(); ++i) {
                QVERIFY2(readsAfter(visited.at(i - 1), visited.at(i)),
                         qPrintable(visited.at(i - 1)->objectName() + " before " + visited.at(i)->objectName()));
            }
        }
    }
};

PAGREX_TEST_CLASS(KeyboardUseTests)
#include "KeyboardUseTests.moc"
