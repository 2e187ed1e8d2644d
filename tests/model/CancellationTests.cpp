// Stopping runs: at once, even inside a page, without output for the interrupted file, without
// messages.
#include "BatchRunPoster.h"
#include "ChildProcesses.h"
#include "HostilePDF.h"
#include "ModelTestSupport.h"
#include "PDFProcessingError.h"
#include "QtTestRegistry.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <unistd.h>

namespace pagrex {

namespace {

// In milliseconds, as QTRY_VERIFY_WITH_TIMEOUT takes it: two minutes.
constexpr int runTimeout = 120000;
// Enough pages that a run is still inside this file when the test cancels it, even on a
// loaded machine: finishing it would take tens of seconds.
constexpr int longPageCount = 3000;

// A staging file or any file beginning with long-flattened means a cancelled run left something
// behind.
bool leftoverFiles(const QStringList &names)
{
    for (const QString &name : names) {
        if (name.startsWith(QLatin1String(".Pagrex-staging-")) || name.startsWith(QLatin1String("long-flattened")))
            return true;
    }
    return false;
}

} // namespace

class CancellationTests : public QObject
{
    Q_OBJECT

private slots:
    // Four files. first.pdf should be saved, long.pdf is cancelled part way through, after.pdf is
    // never reached, and failed.pdf is already failed before the run. Cancelling must put long.pdf
    // back to ready with no pages counted and no output, and must leave the other jobs as the run
    // found them.
    void cancellingAFlatteningInsideAFile()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model,
                                     {fixtures.writePDF(QStringLiteral("first.pdf"), 2),
                                      fixtures.writePDF(QStringLiteral("long.pdf"), longPageCount, 400, 400),
                                      fixtures.writePDF(QStringLiteral("after.pdf"), 1),
                                      fixtures.writePDF(QStringLiteral("failed.pdf"), 1)},
                                     AppLanguage::english));
        const QUuid longID = test::jobNamed(model, QStringLiteral("long.pdf")).id;
        const QUuid failedID = test::jobNamed(model, QStringLiteral("failed.pdf")).id;
        // The failure is posted the way a run would post it, tagged with the model's current work
        // identifier, and delivered at once. This gives failed.pdf a failed state, snapshotted
        // below, before the run starts.
        BatchRunPoster(model, model.workIdentifier(), AppLanguage::english)
            .failed(failedID, std::make_exception_ptr(PDFProcessingError(PDFProcessingError::unreadableInput)));
        test::deliverPostedUpdates();
        const FlattenJob failedBefore = test::jobNamed(model, QStringLiteral("failed.pdf"));

        QList<bool> cancellingSeen;
        // Every value isCancelling takes is recorded, to check below that it rises and falls
        // exactly once.
        connect(&model, &PDFProcessingViewModel::isCancellingChanged, this,
                [&] { cancellingSeen << model.isCancelling(); });
        connect(&model, &PDFProcessingViewModel::jobsChanged, this, [&] {
            const FlattenJob &job = test::jobNamed(model, QStringLiteral("long.pdf"));
            if (job.state.stateCase() == FlattenJobState::Case::processing && job.completedPageCount >= 2) {
                model.cancelCurrentWork();
                // The second call checks that a repeated cancel causes no further change: the
                // recorded sequence must hold a single true. jobsChanged can fire again after
                // this, so later calls are covered too.
                model.cancelCurrentWork();
            }
        });
        QSignalSpy ended(&model, &PDFProcessingViewModel::runEnded);
        model.flattenAll(AppLanguage::english);
        // QTRY keeps the event loop running, so the handlers above run while it waits.
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);

        QCOMPARE(ended.count(), 1);
        // The run ends once, with true as its first argument.
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(cancellingSeen, (QList<bool>{false, true, false}));
        QCOMPARE(test::jobNamed(model, QStringLiteral("first.pdf")).state.stateCase(), FlattenJobState::Case::saved);
        const FlattenJob &interrupted = test::jobNamed(model, QStringLiteral("long.pdf"));
        QCOMPARE(interrupted.id, longID);
        QCOMPARE(interrupted.state.stateCase(), FlattenJobState::Case::ready);
        // The job is reset to 0 although at least 2 pages had been done.
        QCOMPARE(interrupted.completedPageCount, 0);
        QCOMPARE(test::jobNamed(model, QStringLiteral("after.pdf")).state.stateCase(), FlattenJobState::Case::ready);
        // Every field of the failed job is compared, not just its state.
        QCOMPARE(test::jobNamed(model, QStringLiteral("failed.pdf")), failedBefore);
        QVERIFY(!model.errorMessage());
        QVERIFY(!model.isCancelling());

        const QStringList names = fixtures.fileNames();
        QVERIFY2(names.contains(QStringLiteral("first-flattened.pdf")), qPrintable(names.join(' ')));
        QVERIFY2(!leftoverFiles(names), qPrintable(names.join(' ')));
        // The file after the cancelled one got no output.
        QVERIFY(!names.contains(QStringLiteral("after-flattened.pdf")));

        // Cancelling while idle does nothing.
        model.cancelCurrentWork();
        QVERIFY(!model.isCancelling());
    }

    // Eight two-page files make the gap between one file's renderer and the next short. The
    // handler fires on every jobsChanged while small-2 runs, so cancel may be called several
    // times.
    void cancellingAmongSmallFilesLeavesNoRendererRunning()
    {
        // Small files, so that the next file's renderer is likely running when the cancel comes.
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QList<QUrl> urls;
        for (int index = 0; index < 8; ++index)
            urls << fixtures.writePDF(QStringLiteral("small-%1.pdf").arg(index), 2);
        QVERIFY(test::enqueueAndWait(model, urls, AppLanguage::english));
        connect(&model, &PDFProcessingViewModel::jobsChanged, this, [&] {
            if (test::jobNamed(model, QStringLiteral("small-2.pdf")).state.isRunning())
                model.cancelCurrentWork();
        });
        std::optional<std::size_t> renderersAtTheEnd;
        connect(&model, &PDFProcessingViewModel::runEnded, this,
                [&] { renderersAtTheEnd = childProcesses(::getpid(), true).size(); });
        model.flattenAll(AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);

        QCOMPARE(renderersAtTheEnd, std::optional<std::size_t>(0));
        // Saved files, then files left ready, in queue order; outputs for the saved ones only.
        const QStringList names = fixtures.fileNames();
        // Once a ready job is seen, no saved job may follow, so the run stopped in queue order.
        bool readySeen = false;
        for (const FlattenJob &job : model.jobs()) {
            const bool saved = job.state.stateCase() == FlattenJobState::Case::saved;
            QVERIFY(saved || job.state.stateCase() == FlattenJobState::Case::ready);
            QVERIFY(!(saved && readySeen));
            readySeen = readySeen || !saved;
            // The expected output name is the source's stem with -flattened.pdf appended. It must
            // exist exactly for the saved jobs.
            const QString output = QString::fromStdString(job.sourcePath.stem().string()) + "-flattened.pdf";
            QCOMPARE(names.contains(output), saved);
        }
        // At least one ready job shows that the cancel arrived before the last file finished.
        QVERIFY(readySeen);
        QVERIFY2(!leftoverFiles(names), qPrintable(names.join(' ')));
    }

    void cancellingAnEstimateKeepsFinishedEstimates()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model,
                                     {fixtures.writePDF(QStringLiteral("small.pdf"), 1),
                                      fixtures.writePDF(QStringLiteral("long.pdf"), longPageCount, 400, 400),
                                      fixtures.writePDF(QStringLiteral("later.pdf"), 1)},
                                     AppLanguage::english));
        model.estimateAll(AppLanguage::english);
        // Once long.pdf has a page counted, small.pdf's estimate is finished and long.pdf is
        // mid-estimate.
        QTRY_VERIFY_WITH_TIMEOUT(test::jobNamed(model, QStringLiteral("long.pdf")).completedPageCount >= 1, runTimeout);
        QVERIFY(model.isEstimating());
        const auto smallEstimate = test::jobNamed(model, QStringLiteral("small.pdf")).estimatedByteCount;
        QVERIFY(smallEstimate);

        // A preset change during the run is stored but clears nothing.
        model.setQuality(QualityPreset::high);
        // The preset is written to the stored settings at once, as reopening them shows.
        QCOMPARE(fixtures.reopenDefaults()->value(QStringLiteral("PagrexQuality")).toString(), QStringLiteral("high"));
        QCOMPARE(test::jobNamed(model, QStringLiteral("small.pdf")).estimatedByteCount, smallEstimate);
        QCOMPARE(test::jobNamed(model, QStringLiteral("long.pdf")).state.stateCase(),
                 FlattenJobState::Case::estimating);

        model.cancelCurrentWork();
        // isCancelling is already true right after the call, before the run has stopped.
        QVERIFY(model.isCancelling());
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);

        // After cancelling, every job is back to ready. Only small.pdf keeps its estimate:
        // long.pdf's partial one and later.pdf's unstarted one stay empty.
        for (const FlattenJob &job : model.jobs())
            QCOMPARE(job.state.stateCase(), FlattenJobState::Case::ready);
        QCOMPARE(test::jobNamed(model, QStringLiteral("small.pdf")).estimatedByteCount, smallEstimate);
        QCOMPARE(test::jobNamed(model, QStringLiteral("long.pdf")).completedPageCount, 0);
        QVERIFY(!test::jobNamed(model, QStringLiteral("long.pdf")).estimatedByteCount);
        QVERIFY(!test::jobNamed(model, QStringLiteral("later.pdf")).estimatedByteCount);
        QVERIFY(!model.errorMessage());
        QVERIFY(!model.isCancelling());
    }

    void cancellingInsideAPageThatNeverEnds()
    {
        // Page 1 is drawn; page 2 would be drawn forever.
        test::Fixtures fixtures;
        // Page 1 is a filled page. Page 2 is built against the builder itself, to hold the
        // never-ending drawing.
        fixture::PdfBuilder builder;
        builder.addPage(fixture::filledPage("0 0 1"));
        builder.addPage(fixture::endlessPage(builder));
        builder.write(fixtures.path(QStringLiteral("endless.pdf")).toStdString());
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model, {fixtures.url(QStringLiteral("endless.pdf"))}, AppLanguage::english));

        model.flattenAll(AppLanguage::english);
        // By the time page 1's report arrives here, the run is in page 2, or about to ask before it.
        QTRY_VERIFY_WITH_TIMEOUT(model.jobs().first().completedPageCount >= 1, runTimeout);
        model.cancelCurrentWork();
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);

        QCOMPARE(model.jobs().first().state.stateCase(), FlattenJobState::Case::ready);
        QVERIFY(!model.errorMessage());
        // Only the source remains: no staging file and no output of any kind.
        QCOMPARE(fixtures.fileNames(), QStringList{QStringLiteral("endless.pdf")});
    }

    // The model is destroyed at the end of the inner scope while long.pdf is still being
    // flattened.
    void modelGoneDuringARunLeavesNoOutput()
    {
        test::Fixtures fixtures;
        {
            PDFProcessingViewModel model(fixtures.defaults());
            QVERIFY(test::enqueueAndWait(
                model, {fixtures.writePDF(QStringLiteral("long.pdf"), longPageCount, 400, 400)}, AppLanguage::english));
            model.flattenAll(AppLanguage::english);
            QTRY_VERIFY_WITH_TIMEOUT(model.jobs().first().completedPageCount >= 1, runTimeout);
        }
        // Updates the run posted before it stopped find no model and do nothing.
        test::deliverPostedUpdates();
        // Even with the model gone, the interrupted file left no staging file and no partial
        // output.
        QVERIFY2(!leftoverFiles(fixtures.fileNames()), qPrintable(fixtures.fileNames().join(' ')));
    }
};

PAGREX_TEST_CLASS(CancellationTests)

} // namespace pagrex

#include "CancellationTests.moc"
