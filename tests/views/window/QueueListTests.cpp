// The queue band: column labels, the empty picture, job rows, the drop target, and the list's
// virtualization.
#include "DropArea.h"
#include "JobRow.h"
#include "L10n.h"
#include "PagrexStatusTag.h"
#include "QtTestRegistry.h"
#include "QueueList.h"
#include "WindowHarness.h"

#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace pagrex;
using namespace pagrex::test;

namespace {

// Rests the pointer on the middle of `widget` inside its window, as a user does, and returns
// the tooltip that appears.
QString toolTipUnderPointer(QWidget *widget)
{
    // The earlier tooltip is hidden and awaited first, for up to 3000 ms, so a tip left over from
    // a previous call cannot be read as the new one.
    QToolTip::hideText();
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000);
    QWidget *window = widget->window();
    const QPoint at = widget->mapTo(window, widget->rect().center());
    // The pointer first lands 20 points left of the centre, so the second move is always a change
    // of position onto the widget, as a real hover would be.
    QTest::mouseMove(window, at - QPoint(20, 0));
    QTest::mouseMove(window, at);
    // When no tooltip appears within 3 s, an empty string comes back, so the caller's QCOMPARE
    // fails with a readable difference instead of waiting forever.
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000))
        return QString();
    return QToolTip::text();
}

// Builds a drop payload carrying only the given URLs; the caller owns the new object, and every
// test here holds it in a std::unique_ptr.
QMimeData *filesData(const QList<QUrl> &urls)
{
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

class QueueListTests : public QObject
{
    Q_OBJECT

private slots:
    // Ten tags are built, five state titles in each of two languages, each from the key "status_"
    // plus the state, such as "status_failed"; each must be at most 112 wide.
    void everyStatusTagFitsTheStateColumn()
    {
        // A tag is never squeezed, so a title too long for the column would be cut off.
        for (AppLanguage language : {AppLanguage::english, AppLanguage::italian}) {
            for (const char *state : {"saved", "failed", "ready", "estimating", "processing"}) {
                const QString title = L10n::text(QStringLiteral("status_") + QLatin1String(state), language);
                // Every tag gets the same glyph, tone and flag, so only the title changes from one
                // case to the next.
                PagrexStatusTag tag(title, PhosphorGlyph::clock, QuendaTone::information, true);
                QVERIFY2(tag.sizeHint().width() <= 112, qPrintable(title));
            }
        }
    }

    // A fresh window has no jobs, so only the empty picture shows; the labels and the clear button
    // are looked up by findChild because only their visibility is read.
    void emptyQueueShowsThePictureAndNoColumnLabels()
    {
        WindowHarness h;
        QCOMPARE(shownText(h.find("emptyTitle")), QStringLiteral("No PDFs in the queue"));
        QVERIFY(!h.view().findChild<QWidget *>("queueColumnLabels")->isVisible());
        QVERIFY(!h.view().findChild<QWidget *>("clearButton")->isVisible());

        // A single job is enough to swap the empty picture for the labels, one row and the clear
        // button.
        h.enqueue({h.writePDF("one.pdf", 1)});
        QVERIFY(h.find("queueColumnLabels"));
        QCOMPARE(shownText(h.find("fileColumnLabel")), QStringLiteral("FILE"));
        QCOMPARE(shownText(h.find("outputColumnLabel")), QStringLiteral("OUTPUT"));
        // Above the rows' state column: padding 24, the buttons' column 76 and the spacing 8 before it.
        QWidget *labels = h.find("queueColumnLabels");
        QWidget *output = h.find("outputColumnLabel");
        // The label's right edge is mapped into the row, and the gap from there to the row's right
        // edge must be 108: in a row 500 wide, OUTPUT must end at x 392.
        QCOMPARE(labels->width() - output->mapTo(labels, QPoint(output->width(), 0)).x(), 24 + 76 + 8);
        QVERIFY(!h.view().findChild<QWidget *>("emptyQueue")->isVisible());
        QCOMPARE(h.rows().size(), 1);
        QVERIFY(h.find("clearButton"));
    }

    void rowsShowNamePagesAndSize()
    {
        WindowHarness h;
        // One file of one page and one of twelve pages check both the singular and the plural form
        // of the detail line.
        h.enqueue({h.writePDF("single.pdf", 1), h.writePDF("twelve.pdf", 12)});
        const QList<JobRow *> rows = h.rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(shownText(rows[0]->findChild<QWidget *>("fileName")), QStringLiteral("single.pdf"));
        const QString single = shownText(rows[0]->findChild<QWidget *>("fileDetail"));
        // Only the ends of the detail are checked, "1 page · " and " B", because the byte count
        // depends on the file that was written.
        QVERIFY2(single.startsWith(QStringLiteral("1 page \u00B7 ")) && single.endsWith(QStringLiteral(" B")),
                 qPrintable(single));
        QVERIFY(shownText(rows[1]->findChild<QWidget *>("fileDetail")).startsWith(QStringLiteral("12 pages \u00B7 ")));

        // A job that was only queued shows Ready, with the clock glyph and the information tone.
        auto *tag = rows[0]->findChild<PagrexStatusTag *>("statusTag");
        QCOMPARE(tag->title(), QStringLiteral("Ready"));
        QCOMPARE(tag->glyph(), PhosphorGlyph::clock);
        QCOMPARE(tag->tone(), QuendaTone::information);
        // Nothing estimated or saved yet: no size, no show button.
        QVERIFY(!rows[0]->findChild<QWidget *>("outputSize")->isVisible());
        QVERIFY(!rows[0]->findChild<QWidget *>("showButton")->isVisible());
        QVERIFY(!rows[0]->findChild<QWidget *>("outputName")->isVisible());
    }

    void statusTagsKeepTheirHeightInsideRows()
    {
        WindowHarness h;
        // The first two files are flattened before the third is queued, so the rows show both the
        // saved tag and the waiting one.
        h.enqueue({h.writePDF("ready.pdf", 1), h.writePDF("saved.pdf", 1)});
        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        h.enqueue({h.writePDF("waiting.pdf", 1)});
        for (JobRow *row : h.rows()) {
            auto *tag = row->findChild<PagrexStatusTag *>("statusTag");
            // At a fixed height of 20, y 19 is the last pixel row inside the tag, where the
            // outline's bottom edge must lie.
            QCOMPARE(tag->height(), 20);
            // The outline's bottom edge is drawn, in the tag's colour, 19 points below its top.
            const QImage image = row->grab().toImage();
            const QPoint bottom = tag->mapTo(row, QPoint(tag->width() / 2, 19));
            // The expected colour is the tag's tone resolved against the tag itself, so it matches
            // whatever scheme the tag paints in.
            const QColor outline = QuendaTones::color(tag->tone()).resolved(tag);
            QCOMPARE(image.pixelColor(bottom), outline);
            // The pixel just below must differ, which shows the outline is neither clipped by the
            // row nor drawn lower.
            QVERIFY(image.pixelColor(bottom + QPoint(0, 1)) != outline);
        }
    }

    // The same widget is hovered twice, once after an estimate and once after a save, and its
    // tooltip is read as it actually appears, not from the property.
    void theOutputSizeShowsItsTooltipUnderThePointer()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("doc.pdf", 1)});
        h.model().estimateAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        QCOMPARE(toolTipUnderPointer(h.rowNamed("doc.pdf")->findChild<QWidget *>("outputSize")),
                 QStringLiteral("Estimated output"));
        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        QCOMPARE(toolTipUnderPointer(h.rowNamed("doc.pdf")->findChild<QWidget *>("outputSize")),
                 QStringLiteral("Output"));
    }

    void estimatedAndSavedSizesCarryTheirTooltips()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("doc.pdf", 2)});
        h.model().estimateAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        QWidget *size = h.rowNamed("doc.pdf")->findChild<QWidget *>("outputSize");
        QVERIFY(size->isVisible());
        // The "≈ " prefix, U+2248, marks a size that is only estimated.
        QVERIFY2(shownText(size).startsWith(QStringLiteral("\u2248 ")), qPrintable(shownText(size)));
        QCOMPARE(size->toolTip(), QStringLiteral("Estimated output"));

        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        JobRow *row = h.rowNamed("doc.pdf");
        size = row->findChild<QWidget *>("outputSize");
        QVERIFY(!shownText(size).startsWith(QStringLiteral("\u2248")));
        QCOMPARE(size->toolTip(), QStringLiteral("Output"));
        // The output name is the source's base name with the default suffix "-flattened" added.
        QCOMPARE(shownText(row->findChild<QWidget *>("outputName")), QStringLiteral("doc-flattened.pdf"));
        // The saved row has a line more, and room for it.
        QVERIFY(row->height() >= row->sizeHint().height());
        // More than three times the name's height leaves room for the extra output-name line.
        QVERIFY(row->height() > row->findChild<QWidget *>("fileName")->height() * 3);
        auto *tag = row->findChild<PagrexStatusTag *>("statusTag");
        QCOMPARE(tag->title(), QStringLiteral("Saved"));
        QCOMPARE(tag->tone(), QuendaTone::success);

        // The show button hands the saved file's path to the workspace, whose revealed list
        // records it.
        QVERIFY(WindowHarness::click(row->findChild<QAbstractButton *>("showButton")));
        QCOMPARE(h.workspace().revealed, QStringList{h.path("doc-flattened.pdf")});
    }

    void aFailedJobShowsAWarningWithItsMessage()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("gone.pdf", 1)});
        // An estimate runs first, so the row already has a size before the source is deleted and
        // the flatten fails.
        h.model().estimateAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        // The model's error message is cleared after each run; only the row's own tag and tooltip
        // are checked here.
        h.model().clearErrorMessage();
        // The removal is verified, because if the file still existed the flatten could succeed and
        // the test would check nothing.
        QVERIFY(QFile::remove(h.path("gone.pdf")));
        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        h.model().clearErrorMessage();

        JobRow *row = h.rowNamed("gone.pdf");
        auto *tag = row->findChild<PagrexStatusTag *>("statusTag");
        QCOMPARE(tag->title(), QStringLiteral("Failed"));
        QCOMPARE(tag->glyph(), PhosphorGlyph::warning);
        QCOMPARE(tag->tone(), QuendaTone::warning);
        QVERIFY(!tag->toolTip().isEmpty());
        // The tag's tooltip is exactly the failure message held in the job's state.
        QCOMPARE(tag->toolTip(), h.model().jobs().at(0).state.message());
        // The earlier estimate still shows, as an estimate.
        QCOMPARE(row->findChild<QWidget *>("outputSize")->toolTip(), QStringLiteral("Estimated output"));
    }

    void aFileThatCrashesTheRendererFailsOnlyItsRow()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("first.pdf", 1), h.writePDF("crash.pdf", 2), h.writePDF("last.pdf", 1)});
        // The variable is set just before the run and removed before the QVERIFY, because a failed
        // QVERIFY returns at once and would leave it set for the tests that follow.
        qputenv("PAGREX_RENDER_TEST", "crash-on-page:2");
        h.model().flattenAll(AppLanguage::english);
        const bool idle = h.waitUntilIdle();
        qunsetenv("PAGREX_RENDER_TEST");
        QVERIFY(idle);
        h.model().clearErrorMessage();

        QCOMPARE(h.model().jobs().size(), 3);
        auto *crashed = h.rowNamed("crash.pdf")->findChild<PagrexStatusTag *>("statusTag");
        QCOMPARE(crashed->title(), QStringLiteral("Failed"));
        // The page named in the message, 2, is the one set in the variable.
        QCOMPARE(crashed->toolTip(), QStringLiteral("The PDF stopped the renderer on page 2."));
        // The jobs before and after the failed one are still saved, so a single failure does not
        // stop the queue.
        for (const char *name : {"first.pdf", "last.pdf"})
            QCOMPARE(h.rowNamed(name)->findChild<PagrexStatusTag *>("statusTag")->title(), QStringLiteral("Saved"));
    }

    void runningJobsShowSpinnerAndPageProgress()
    {
        WindowHarness h;
        // A 40-page file at the high preset keeps the run going long enough to see a row in
        // mid-run.
        h.model().setQuality(QualityPreset::high);
        h.enqueue({h.writePDF("heavy.pdf", 40, 800)});
        h.model().flattenAll(AppLanguage::english);
        // The wait, of up to 30 s, ends once the first page is done, so the progress already has a
        // value to show.
        QVERIFY(QTest::qWaitFor([&] { return h.model().jobs().at(0).completedPageCount > 0; }, 30000));
        JobRow *row = h.rowNamed("heavy.pdf");
        auto *tag = row->findChild<PagrexStatusTag *>("statusTag");
        QCOMPARE(tag->title(), QStringLiteral("Flattening"));
        QCOMPARE(tag->glyph(), PhosphorGlyph::arrowsClockwise);
        QVERIFY(tag->showsProgress());
        QWidget *progress = row->findChild<QWidget *>("pageProgress");
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->accessibleName(), QStringLiteral("Page progress"));
        // The description ends with the job's page count, 40.
        QVERIFY(progress->accessibleDescription().endsWith(QStringLiteral(" of 40 pages")));
        QVERIFY(!row->findChild<QWidget *>("outputSize")->isVisible());
        // The run is cancelled and awaited so the test ends with the model idle.
        h.model().cancelCurrentWork();
        QVERIFY(h.waitUntilIdle());
    }

    void removeButtonsAreLockedWhileBusyAndShowButtonsAreNot()
    {
        WindowHarness h;
        h.model().setQuality(QualityPreset::high);
        // One job is saved first, then a slow one is queued and run, so a saved row and a running
        // row exist at the same time.
        h.enqueue({h.writePDF("done.pdf", 1)});
        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        h.enqueue({h.writePDF("heavy.pdf", 40, 800)});

        h.model().flattenAll(AppLanguage::english);
        JobRow *saved = h.rowNamed("done.pdf");
        // While the model is busy, removing is refused on every row, but showing a saved file
        // stays possible.
        QVERIFY(!saved->findChild<QAbstractButton *>("removeButton")->isEnabled());
        QVERIFY(saved->findChild<QAbstractButton *>("showButton")->isEnabled());
        QVERIFY(!h.rowNamed("heavy.pdf")->findChild<QAbstractButton *>("removeButton")->isEnabled());
        h.model().cancelCurrentWork();
        QVERIFY(h.waitUntilIdle());

        // Once idle, removing the saved row drops both the job and the row, 2 to 1, and leaves its
        // output file on disk.
        QVERIFY(WindowHarness::click(h.rowNamed("done.pdf")->findChild<QAbstractButton *>("removeButton")));
        QCOMPARE(h.model().jobs().size(), 1);
        QCOMPARE(h.rows().size(), 1);
        QVERIFY(QFile::exists(h.path("done-flattened.pdf")));
    }

    void droppedFilesAreQueuedAndEveryRejectionNamed()
    {
        WindowHarness h;
        // Five URLs go in: three PDFs and two text files that must be refused.
        const QList<QUrl> files = {h.writePDF("a.pdf", 1), h.writeFile("notes.txt", "text"), h.writePDF("b.pdf", 2),
                                   h.writePDF("c.pdf", 3), h.writeFile("more.txt", "text")};
        auto *area = h.find<DropArea>("dropArea");
        const std::unique_ptr<QMimeData> data(filesData(files));
        // Here the drop is accepted, while in the refusal test below the same helper returns
        // false.
        QVERIFY(dragOnto(area, data.get(), true));
        // Answered first, queued afterwards.
        QVERIFY(h.model().jobs().isEmpty());
        // QTRY_COMPARE polls the event loop until the three PDFs have been added later.
        QTRY_COMPARE(h.model().jobs().size(), 3);
        QCOMPARE(h.rows().size(), 3);
        // One error message names every rejected file, not just the first.
        QTRY_VERIFY(h.model().errorMessage().has_value());
        QVERIFY(h.model().errorMessage()->contains(QStringLiteral("notes.txt")));
        QVERIFY(h.model().errorMessage()->contains(QStringLiteral("more.txt")));
    }

    void dragsShowTheIndicatorAndTheStrongOutline()
    {
        WindowHarness h;
        auto *area = h.find<DropArea>("dropArea");
        auto *outline = area->findChild<QWidget *>("cardOutline");
        // The calm outline colour is sampled at the top-middle pixel before any drag, to compare
        // against later.
        const QColor calmOutline = outline->grab().toImage().pixelColor(outline->width() / 2, 0);
        const std::unique_ptr<QMimeData> data(filesData({h.writePDF("a.pdf", 1)}));
        // After this call the area reports that it is targeted until the leave event below.
        QVERIFY(dragOnto(area, data.get(), false));
        QVERIFY(area->isDropTargeted());
        QVERIFY(h.find("dropIndicator"));
        QCOMPARE(shownText(h.find("dropRelease")), QStringLiteral("Release to add the PDFs"));
        const QImage targeted = outline->grab().toImage();
        // The top pixel changes colour and the one below it matches it, so the strong outline is
        // at least two pixels thick.
        QVERIFY(targeted.pixelColor(outline->width() / 2, 0) != calmOutline);
        QCOMPARE(targeted.pixelColor(outline->width() / 2, 0), targeted.pixelColor(outline->width() / 2, 1));

        // The indicator covers what the card showed: the empty picture does not show through.
        const QImage over = area->grab().toImage();
        // With the empty picture hidden, the grab must be identical, which shows none of it showed
        // through under the indicator; it is then shown again.
        h.find("emptyQueue")->setVisible(false);
        QCOMPARE(area->grab().toImage(), over);
        area->findChild<QWidget *>("emptyQueue")->setVisible(true);

        // The leave event is sent directly, which ends the targeted state without a real drag.
        QDragLeaveEvent leave;
        QApplication::sendEvent(area, &leave);
        QVERIFY(!area->isDropTargeted());
        QVERIFY(!area->findChild<QWidget *>("dropIndicator")->isVisible());
        // Once the drag leaves, the outline goes back to its calm colour.
        QCOMPARE(outline->grab().toImage().pixelColor(outline->width() / 2, 0), calmOutline);
    }

    void dropsWithoutFilesOrWhileBusyAreRefused()
    {
        WindowHarness h;
        auto *area = h.find<DropArea>("dropArea");
        QMimeData text;
        text.setText(QStringLiteral("not a file"));
        // A drag carrying only text is refused, and so is a web URL, even though it ends in .pdf.
        QVERIFY(!dragOnto(area, &text, true));
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.com/a.pdf"))});
        QVERIFY(!dragOnto(area, &web, true));

        h.model().setQuality(QualityPreset::high);
        // A running estimate of a slow file makes the model busy, so a local PDF dropped then is
        // refused too.
        h.enqueue({h.writePDF("heavy.pdf", 40, 800)});
        h.model().estimateAll(AppLanguage::english);
        const std::unique_ptr<QMimeData> data(filesData({h.writePDF("late.pdf", 1)}));
        QVERIFY(!dragOnto(area, data.get(), true));
        h.model().cancelCurrentWork();
        QVERIFY(h.waitUntilIdle());
        // After the cancel, only the first job remains and no error was raised, so the refusal is
        // silent.
        QCOMPARE(h.model().jobs().size(), 1);
        QVERIFY(!h.model().errorMessage().has_value());
    }

    void theScrollBarIsThinAndStaysInsideTheCard_data()
    {
        // Each row runs the test below once, in the light scheme and in the dark one.
        QTest::addColumn<QuendaColorScheme>("scheme");
        QTest::newRow("light") << QuendaColorScheme::light;
        QTest::newRow("dark") << QuendaColorScheme::dark;
    }

    void theScrollBarIsThinAndStaysInsideTheCard()
    {
        QFETCH(QuendaColorScheme, scheme);
        // The scheme is set before the window is built; it goes back to light at the end so later
        // tests start from light.
        QuendaSchemeCenter::instance().setApplicationScheme(scheme);
        WindowHarness h;
        QList<QUrl> files;
        // Thirty rows are more than the card can hold, so the scroll bar must appear.
        for (int i = 0; i < 30; ++i)
            files.append(h.writePDF(QStringLiteral("file-%1.pdf").arg(i), 1));
        h.enqueue(files);
        auto *list = h.find<QueueList>("queueList");
        QScrollBar *bar = list->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->width(), 10);

        // At the top, the thumb starts below the card's rounded corner; across, it is thin and
        // leaves the card's fill on both sides.
        const QImage image = h.view().grab().toImage();
        const QPoint top = bar->mapTo(&h.view(), QPoint(bar->width() / 2, 0));
        const QColor thumb = QuendaTheme::controlBorder().resolved(scheme);
        const QColor card = QuendaTheme::card().resolved(scheme);
        // Along the bar's middle, 4 below the top is still card fill, clear of the corner, and 20
        // below is the thumb; 4 to either side at that height, x 1 and x 9 of a bar 10 wide, is
        // card again.
        QCOMPARE(image.pixelColor(top + QPoint(0, 4)), card);
        QCOMPARE(image.pixelColor(top + QPoint(0, 20)), thumb);
        QCOMPARE(image.pixelColor(top + QPoint(-4, 20)), card);
        QCOMPARE(image.pixelColor(top + QPoint(4, 20)), card);
        QuendaSchemeCenter::instance().setApplicationScheme(QuendaColorScheme::light);
    }

    void aThousandFilesBuildOnlyTheRowsInView()
    {
        WindowHarness h;
        QList<QUrl> files;
        // Names are padded to four digits, so the last file is file-0999.pdf.
        for (int i = 0; i < 1000; ++i)
            files.append(h.writePDF(QStringLiteral("file-%1.pdf").arg(i, 4, 10, QLatin1Char('0')), 1));
        h.enqueue(files);
        QCOMPARE(h.model().jobs().size(), 1000);
        auto *list = h.find<QueueList>("queueList");
        // Only a few row widgets exist, fewer than 20 for 1000 jobs, while the content height
        // still counts every job, over 40 each.
        QVERIFY(list->findChildren<JobRow *>().size() < 20);
        QVERIFY(list->contentHeight() > 1000 * 40);

        // After scrolling to the last job its row exists and the first job's does not, so rows are
        // built for what is in view and dropped for what leaves it.
        list->scrollToJob(h.model().jobs().last().id);
        QVERIFY(list->rowForJob(h.model().jobs().last().id));
        QVERIFY(!list->rowForJob(h.model().jobs().first().id));
        // The last row built shows the last file's name.
        QCOMPARE(shownText(h.rows().last()->findChild<QWidget *>("fileName")), QStringLiteral("file-0999.pdf"));
        QVERIFY(list->findChildren<JobRow *>().size() < 20);
    }
};

PAGREX_TEST_CLASS(QueueListTests)
#include "QueueListTests.moc"
