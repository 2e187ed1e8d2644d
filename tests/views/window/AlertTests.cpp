// The alert that shows the model's message, as a card inside the window.
#include "AppSettings.h"
#include "ErrorAlert.h"
#include "QtTestRegistry.h"
#include "WindowHarness.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QLayout>
#include <QTest>

using namespace pagrex;
using namespace pagrex::test;

namespace {

// The names the alert shows, one a line, top to bottom.
QStringList shownItems(ErrorAlert *alert)
{
    QStringList names;
    QList<QuendaText *> items = alert->findChildren<QuendaText *>("errorAlertItem");
    // findChildren gives no layout order, so the lines are sorted by their top edge in the alert's
    // coordinates to match what is seen from top to bottom.
    std::sort(items.begin(), items.end(), [alert](QWidget *a, QWidget *b) {
        return a->mapTo(alert, QPoint()).y() < b->mapTo(alert, QPoint()).y();
    });
    for (QuendaText *item : items)
        names << item->text();
    return names;
}

} // namespace

// Each slot ending in _data supplies rows to the test slot of the same name, which reads them with
// QFETCH.
class AlertTests : public QObject
{
    Q_OBJECT

private slots:
    // A way of 0 means clicking the confirm button. Any other value is a Qt key code sent to the
    // focused widget.
    void aMessageOpensTheAlertAndEveryWayOutClearsIt_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("button") << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void aMessageOpensTheAlertAndEveryWayOutClearsIt()
    {
        QFETCH(int, way);
        WindowHarness h;
        ErrorAlert *alert = h.view().errorAlert();
        QVERIFY(!alert->isVisible());
        // A text file is not a PDF, so queueing it gives the model an error message, as the next
        // line checks.
        h.enqueue({h.writeFile("notes.txt", "x")});
        QVERIFY(h.model().errorMessage());
        // The alert may show only after queued events have run, so its visibility is polled rather
        // than checked once.
        QTRY_VERIFY(alert->isVisible());
        QCOMPARE(alert->title(), QStringLiteral("Something Went Wrong"));
        // The alert shows the model's message word for word.
        QCOMPARE(alert->message(), *h.model().errorMessage());
        QCOMPARE(buttonTitle(alert->okButton()), QStringLiteral("OK"));
        // The confirm button takes the focus, so the keys reach the alert at once.
        QCOMPARE(QApplication::focusWidget(), alert->okButton());

        // For example, the Escape row has way equal to Qt::Key_Escape, so it takes the keyClick
        // branch and sends Escape to the confirm button.
        if (way == 0)
            QVERIFY(WindowHarness::click(alert->okButton()));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(way));
        // Dismissing the alert hides it and clears the model's message right away, with no
        // polling, whichever way was used.
        QVERIFY(!alert->isVisible());
        QVERIFY(!h.model().errorMessage());

        // A new message opens it again.
        h.enqueue({h.writeFile("more.txt", "x")});
        QTRY_VERIFY(alert->isVisible());
        // The second message names the new file, which shows that the alert took new content and
        // is not just shown again.
        QVERIFY(alert->message().contains(QStringLiteral("more.txt")));
    }

    void thePageBelowIsOutOfReach()
    {
        WindowHarness h;
        // The PDF is accepted and the text file is rejected, which leaves one job in the queue and
        // opens the alert.
        h.enqueue({h.writePDF("a.pdf", 1), h.writeFile("notes.txt", "x")});
        ErrorAlert *alert = h.view().errorAlert();
        QTRY_VERIFY(alert->isVisible());
        // Tab stays on the alert's button; a click on the page's clear button does nothing.
        for (int i = 0; i < 3; ++i) {
            // However many times Tab is pressed, the focus comes back to the confirm button and
            // never reaches the page.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), alert->okButton());
        }
        auto *clear = h.view().findChild<QAbstractButton *>("clearButton");
        // The click goes to the window at the clear button's centre, not straight to the button.
        // The single job still in the queue shows that the clear action never ran.
        QTest::mouseClick(h.view().window(), Qt::LeftButton, {},
                          clear->mapTo(h.view().window(), clear->rect().center()));
        QCOMPARE(h.model().jobs().size(), 1);
        QVERIFY(alert->isVisible());
    }

    void aMessageGoneWithoutTheUserPutsTheAlertAway()
    {
        WindowHarness h;
        ErrorAlert *alert = h.view().errorAlert();
        h.enqueue({h.writeFile("notes.txt", "x")});
        QTRY_VERIFY(alert->isVisible());
        // The message is cleared from code, not through the alert, and the alert still hides at
        // once.
        h.model().clearErrorMessage();
        QVERIFY(!alert->isVisible());
    }

    void theAlertSpeaksTheInterfaceLanguage()
    {
        WindowHarness h;
        // Italian is chosen before the file is queued, so the message is built in Italian. English
        // is set back at the end because the other tests compare English strings.
        h.settings().setLanguage(AppLanguage::italian);
        h.enqueue({h.writeFile("notes.txt", "x")});
        ErrorAlert *alert = h.view().errorAlert();
        QTRY_VERIFY(alert->isVisible());
        QCOMPARE(alert->title(), QStringLiteral("Si è verificato un problema"));
        QVERIFY(alert->message().startsWith(QStringLiteral("Alcuni file non sono stati aggiunti")));
        h.settings().setLanguage(AppLanguage::english);
    }

    void eachRejectedFileHasALineAndItsWholeName_data()
    {
        QTest::addColumn<QuendaColorScheme>("scheme");
        QTest::addColumn<int>("windowWidth");
        // The narrowest and widest window widths are paired with the two schemes, so each scheme
        // is drawn once at a width that puts pressure on the layout.
        QTest::newRow("light, narrowest") << QuendaColorScheme::light << 440;
        QTest::newRow("dark, widest") << QuendaColorScheme::dark << 620;
    }

    void eachRejectedFileHasALineAndItsWholeName()
    {
        QFETCH(QuendaColorScheme, scheme);
        QFETCH(int, windowWidth);
        WindowHarness h;
        QuendaSchemeCenter::instance().setApplicationScheme(scheme);
        h.view().resize(windowWidth, 680);
        // None of these files is written, since h.path only builds a path. Every name is therefore
        // rejected. The last name has 124 characters so that it has to be cut to fit the card.
        const QStringList names{"17-bug900822-owner-pw.pdf", "quarterly-report-final-v2.txt", "a b c.pdf",
                                QString(120, QLatin1Char('x')) + QStringLiteral(".txt")};
        QList<QUrl> files;
        for (const QString &name : names)
            files << QUrl::fromLocalFile(h.path(name));
        h.enqueue(files);
        ErrorAlert *alert = h.view().errorAlert();
        QTRY_VERIFY(alert->isVisible());
        // The names must appear in the order they were queued.
        QCOMPARE(shownItems(alert), names);

        // The card sits inside the window with room around it, and every line inside the card.
        QWidget *card = alert->card();
        const QRect inWindow(card->mapTo(&h.view(), QPoint()), card->size());
        // The view's rect, shrunk by 16 pixels on each side, must hold the whole card.
        QVERIFY(h.view().rect().adjusted(16, 16, -16, -16).contains(inWindow));
        // This covers every text in the card, title and message included. A failure names the text
        // that overflowed.
        for (QuendaText *item : card->findChildren<QuendaText *>()) {
            const QRect itemRect(item->mapTo(card, QPoint()), item->size());
            QVERIFY2(card->rect().contains(itemRect), qPrintable(item->text()));
        }
        // A name that fits is drawn on one line at its full width; a long one is cut to the card.
        const auto items = card->findChildren<QuendaText *>("errorAlertItem");
        for (QuendaText *item : items) {
            // Only the short "17-bug…" name is held to its full width. The 124-character name may
            // be narrower than its size hint, because it is cut.
            if (item->text().startsWith(QLatin1String("17-bug")))
                QVERIFY(item->width() >= item->sizeHint().width());
            // A height equal to the size hint means each line stays on one line and does not wrap.
            QCOMPARE(item->height(), item->sizeHint().height());
        }

        // Drawn in the window's look: the panel's fill and the line's outline.
        const QImage image = card->grab().toImage();
        const QColor panel = QuendaTheme::panel().resolved(scheme);
        QCOMPARE(image.pixelColor(card->width() / 2, card->height() - 4), panel);
        QCOMPARE(image.pixelColor(card->width() / 2, 0), QuendaTheme::line().resolved(scheme));
        QuendaSchemeCenter::instance().setApplicationScheme(QuendaColorScheme::light);
    }

    void messagesGivenTogetherAreParagraphs()
    {
        WindowHarness h;
        // The path is never written, so the file is rejected. A second message is then added, and
        // each message becomes its own paragraph.
        h.enqueue({QUrl::fromLocalFile(h.path("notes.txt"))});
        h.model().addErrorMessage(
            QStringLiteral("Pagrex cannot save its settings in /x/y. Changes apply until it quits."));
        ErrorAlert *alert = h.view().errorAlert();
        QTRY_VERIFY(alert->isVisible());
        QStringList sentences;
        for (QuendaText *sentence : alert->findChildren<QuendaText *>("errorAlertMessage"))
            sentences << sentence->text();
        // The rejection message leads in with its heading, and the rejected name is shown as an
        // item below it, not in the paragraph.
        QCOMPARE(sentences, (QStringList{"Some files could not be added:",
                                         "Pagrex cannot save its settings in /x/y. Changes apply until it quits."}));
        QCOMPARE(shownItems(alert), QStringList{"notes.txt"});
    }

    void aHundredRejectionsStillFitTheWindow()
    {
        WindowHarness h;
        QList<QUrl> files;
        for (int i = 0; i < 100; ++i)
            files << QUrl::fromLocalFile(h.path(QStringLiteral("missing-%1.txt").arg(i)));
        h.enqueue(files);
        ErrorAlert *alert = h.view().errorAlert();
        QTRY_VERIFY(alert->isVisible());
        const QStringList items = shownItems(alert);
        // Only listedRejectionCount names are shown, plus one summary line. With 100 rejections
        // the summary says 95 more, so listedRejectionCount is 5 here.
        QCOMPARE(items.size(), PDFProcessingViewModel::listedRejectionCount + 1);
        QCOMPARE(items.last(), QStringLiteral("…and 95 more"));
        QWidget *card = alert->card();
        QVERIFY(h.view().rect().contains(QRect(card->mapTo(&h.view(), QPoint()), card->size())));
        // The card is at least as tall as its layout needs at its width, so the contents are not
        // squeezed to fit the window.
        QVERIFY(card->height() >= card->layout()->totalHeightForWidth(card->width()));
    }

    void assistiveTechnologiesMeetAnAlert()
    {
        // The alert event itself only reaches a running accessibility bridge, which a headless
        // run has not; what the bridge reads is checked here.
        WindowHarness h;
        h.enqueue({h.writeFile("notes.txt", "x")});
        QTRY_VERIFY(h.view().errorAlert()->isVisible());
        // This is the interface an accessibility bridge would read: the alert role, the title as
        // its name, and the message, which names the file, as its description.
        QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(h.view().errorAlert());
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Something Went Wrong"));
        QVERIFY(alert->text(QAccessible::Description).contains(QStringLiteral("notes.txt")));
    }
};

PAGREX_TEST_CLASS(AlertTests)
#include "AlertTests.moc"
