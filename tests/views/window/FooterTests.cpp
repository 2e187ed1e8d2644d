// The footer: summary, size line, and the estimate, flatten and cancel buttons through real runs.
#include "QtTestRegistry.h"
#include "WindowHarness.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace pagrex;
using namespace pagrex::test;

namespace {

// The footer's three buttons, found by object name. A name that is not found gives nullptr.
struct Buttons
{
    QAbstractButton *cancel;
    QAbstractButton *estimate;
    QAbstractButton *flatten;
};

// The buttons are looked up again on each call, so tests call this afresh after a state change
// instead of keeping an earlier result.
Buttons buttons(WindowHarness &h)
{
    return {h.view().findChild<QAbstractButton *>("cancelButton"),
            h.view().findChild<QAbstractButton *>("estimateButton"),
            h.view().findChild<QAbstractButton *>("flattenButton")};
}

// "hidden", "disabled" or "enabled".
QString state(const QAbstractButton *button)
{
    // Hidden wins over disabled: a hidden button reports "hidden" whether or not it is enabled.
    if (!button->isVisible())
        return QStringLiteral("hidden");
    return button->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

QString summary(WindowHarness &h)
{
    return shownText(h.view().findChild<QWidget *>("footerSummary"));
}

std::optional<QString> sizeLine(WindowHarness &h)
{
    QWidget *line = h.view().findChild<QWidget *>("footerSizeLine");
    // A hidden size line gives nullopt, so a missing line is told apart from an empty one.
    return line->isVisible() ? std::optional(shownText(line)) : std::nullopt;
}

// The accessibility label.
QString title(const QAbstractButton *button)
{
    // This is compared separately from the visible text (buttonTitle), because the two can differ,
    // as the cancel button shows while cancelling.
    return button->accessibleName();
}

} // namespace

class FooterTests : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyQueueOffersNothingToDo()
    {
        WindowHarness h;
        const Buttons b = buttons(h);
        QCOMPARE(state(b.cancel), QStringLiteral("hidden"));
        QCOMPARE(state(b.estimate), QStringLiteral("disabled"));
        QCOMPARE(state(b.flatten), QStringLiteral("disabled"));
        QCOMPARE(title(b.flatten), QStringLiteral("Flatten"));
        QCOMPARE(summary(h), QStringLiteral("Add PDFs to get started"));
        QCOMPARE(sizeLine(h), std::nullopt);
    }

    void readyFilesCountAndShowTheSourceSizeThenTheEstimate()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("a.pdf", 1)});
        // The summary counts queued files as soon as they are added, with no run needed.
        QCOMPARE(summary(h), QStringLiteral("1 file to flatten"));
        QVERIFY(sizeLine(h)->startsWith(QStringLiteral("Source size: ")));
        QCOMPARE(title(buttons(h).flatten), QStringLiteral("Flatten"));

        h.enqueue({h.writePDF("b.pdf", 2), h.writePDF("c.pdf", 3)});
        QVERIFY(WindowHarness::click(buttons(h).estimate));
        // Clicking Estimate changes the summary straight away. The size line switches from source
        // size to estimated output only once the run is idle.
        QCOMPARE(summary(h), QStringLiteral("Estimating sizes…"));
        QVERIFY(h.waitUntilIdle());
        QCOMPARE(summary(h), QStringLiteral("3 files to flatten"));
        QVERIFY2(sizeLine(h)->startsWith(QStringLiteral("Estimated output: ")), qPrintable(*sizeLine(h)));
        // With one ready file the button is titled plain "Flatten". With three it names the count.
        QCOMPARE(title(buttons(h).flatten), QStringLiteral("Flatten 3 Files"));
        QCOMPARE(state(buttons(h).flatten), QStringLiteral("enabled"));
    }

    void flatteningWritesWhatTheCommandLineWrites()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("a.pdf", 1), h.writePDF("b.pdf", 3)});
        QVERIFY(WindowHarness::click(buttons(h).flatten));
        QCOMPARE(summary(h), QStringLiteral("Flattening…"));
        QVERIFY(h.waitUntilIdle());

        // Flattening writes "<name>-flattened.pdf" next to each source. After the run nothing is
        // left to flatten, so Flatten is disabled while Estimate stays enabled.
        QCOMPARE(summary(h), QStringLiteral("2 files flattened"));
        QVERIFY(sizeLine(h)->startsWith(QStringLiteral("Output: ")));
        const Buttons b = buttons(h);
        QCOMPARE(state(b.cancel), QStringLiteral("hidden"));
        QCOMPARE(state(b.estimate), QStringLiteral("enabled"));
        QCOMPARE(state(b.flatten), QStringLiteral("disabled"));

        // The same engine behind the command line gives the same bytes.
        QDir(h.path(QString())).mkdir(QStringLiteral("cli"));
        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b")}) {
            QVERIFY(QFile::copy(h.path(name + ".pdf"), h.path("cli/" + name + ".pdf")));
            QProcess cli;
            cli.start(QStringLiteral(PAGREX_CLI), {QStringLiteral("flatten"), h.path("cli/" + name + ".pdf")});
            // Each command-line run is given up to 60000 ms and must exit with code 0.
            QVERIFY(cli.waitForFinished(60000));
            QCOMPARE(cli.exitCode(), 0);
            QFile window(h.path(name + "-flattened.pdf"));
            QFile command(h.path("cli/" + name + "-flattened.pdf"));
            QVERIFY(window.open(QIODevice::ReadOnly) && command.open(QIODevice::ReadOnly));
            QVERIFY(window.readAll() == command.readAll());
        }

        h.enqueue({h.writePDF("one.pdf", 1)});
        QCOMPARE(summary(h), QStringLiteral("1 file to flatten"));
        // These two removals drop the saved a.pdf and b.pdf. The summary counts earlier saved
        // files too (see the poster test, which ends at 2), so without them it would not read "1
        // file flattened".
        h.model().remove(h.model().jobs().at(0).id);
        h.model().remove(h.model().jobs().at(0).id);
        QVERIFY(WindowHarness::click(buttons(h).flatten));
        QVERIFY(h.waitUntilIdle());
        QCOMPARE(summary(h), QStringLiteral("1 file flattened"));
    }

    void cancellingStopsTheRunAndLeavesNoOutput()
    {
        WindowHarness h;
        // High quality and a heavy 40-page file keep the run going long enough for the cancel
        // click to land while it is running.
        h.model().setQuality(QualityPreset::high);
        h.enqueue({h.writePDF("heavy.pdf", 40, 800), h.writePDF("next.pdf", 1)});
        QVERIFY(WindowHarness::click(buttons(h).flatten));
        Buttons b = buttons(h);
        QCOMPARE(state(b.cancel), QStringLiteral("enabled"));
        QCOMPARE(buttonTitle(b.cancel), QStringLiteral("Cancel"));
        QCOMPARE(title(b.cancel), QStringLiteral("Cancel"));
        QCOMPARE(state(b.estimate), QStringLiteral("hidden"));
        // While a run is going, Cancel replaces both Estimate and Flatten.
        QCOMPARE(state(b.flatten), QStringLiteral("hidden"));

        QVERIFY(WindowHarness::click(b.cancel));
        QCOMPARE(state(b.cancel), QStringLiteral("disabled"));
        QCOMPARE(summary(h), QStringLiteral("Cancelling…"));
        // The visible text becomes "Cancelling…" while the accessible name stays "Cancel".
        QCOMPARE(buttonTitle(b.cancel), QStringLiteral("Cancelling…"));
        QCOMPARE(title(b.cancel), QStringLiteral("Cancel"));
        QVERIFY(h.waitUntilIdle());

        QCOMPARE(h.model().savedJobCount(), 0);
        // QDir::Hidden is needed to include the dot-prefixed staging files. Neither outputs nor
        // staging files may be left behind.
        QCOMPARE(QDir(h.path(QString()))
                     .entryList({QStringLiteral("*flattened*"), QStringLiteral(".Pagrex-staging-*")},
                                QDir::Files | QDir::Hidden),
                 QStringList());
        QCOMPARE(state(buttons(h).flatten), QStringLiteral("enabled"));
        // After the cancel both jobs count as ready again.
        QCOMPARE(summary(h), QStringLiteral("2 files to flatten"));
    }

    void aFailedJobCountsAsReady()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("good.pdf", 1), h.writePDF("gone.pdf", 1)});
        // The source is deleted after it is queued, so its job fails during the run.
        QVERIFY(QFile::remove(h.path("gone.pdf")));
        QVERIFY(WindowHarness::click(buttons(h).flatten));
        QVERIFY(h.waitUntilIdle());
        // good.pdf is flattened and gone.pdf fails. The failed job counts as ready, so the summary
        // offers one file to flatten and the size line goes back to the source size.
        QCOMPARE(summary(h), QStringLiteral("1 file to flatten"));
        QCOMPARE(state(buttons(h).flatten), QStringLiteral("enabled"));
        QCOMPARE(title(buttons(h).flatten), QStringLiteral("Flatten"));
        QVERIFY(sizeLine(h)->startsWith(QStringLiteral("Source size: ")));
    }

    // A poster over the pixel limit at Balanced (2200 points: 6112 pixels a side) but within
    // it at Compact (4584): its row says what to do, and doing it works.
    void aPageTooLargeForTheQualityAsksForALowerOne()
    {
        WindowHarness h;
        h.enqueue({h.writePDF("letter.pdf", 1), h.writePDF("poster.pdf", 1, 2200)});
        QVERIFY(WindowHarness::click(buttons(h).flatten));
        QVERIFY(h.waitUntilIdle());
        // The failed page also raises an error message, which is cleared so that it does not
        // affect what follows.
        h.model().clearErrorMessage();
        QCOMPARE(summary(h), QStringLiteral("1 file to flatten"));
        // Index 1 is the poster, which was queued second.
        QCOMPARE(h.model().jobs().at(1).state.message(),
                 QStringLiteral("Page 1 is too large to flatten at this quality. Try a lower quality."));

        h.model().setQuality(QualityPreset::compact);
        QVERIFY(WindowHarness::click(buttons(h).flatten));
        QVERIFY(h.waitUntilIdle());
        // The count includes the letter saved in the first run and the poster saved in this one.
        QCOMPARE(summary(h), QStringLiteral("2 files flattened"));
    }
};

PAGREX_TEST_CLASS(FooterTests)
#include "FooterTests.moc"
