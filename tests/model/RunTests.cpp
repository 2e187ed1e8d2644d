// Estimate and flattening runs through the real engine on small fixtures.
#include "FilePathText.h"
#include "FixturePDF.h"
#include "L10n.h"
#include "ModelTestSupport.h"
#include "QtTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

namespace pagrex {

namespace {

// Two minutes for each wait on the model going idle. QTRY_VERIFY_WITH_TIMEOUT polls its condition
// while it spins the event loop, so the model's run results can arrive while the test waits.
constexpr int runTimeout = 120000;

} // namespace

class RunTests : public QObject
{
    Q_OBJECT

private slots:
    // Takes one set of jobs, written with 1, 3 and 2 pages, through an estimate, a flatten, a
    // flatten with nothing left to do, a preset change, a second estimate and a second flatten,
    // checking every job's state after each step.
    void estimateThenFlatten()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model,
                                     {fixtures.writePDF(QStringLiteral("a.pdf"), 1),
                                      fixtures.writePDF(QStringLiteral("b.pdf"), 3),
                                      fixtures.writePDF(QStringLiteral("c.pdf"), 2)},
                                     AppLanguage::english));

        // estimateAll switches every job to estimating before it returns. The checks right after
        // the call therefore run before any result exists: no pages done and no estimate.
        model.estimateAll(AppLanguage::english);
        QVERIFY(model.isEstimating());
        QVERIFY(!model.isProcessing());
        for (const FlattenJob &job : model.jobs()) {
            QCOMPARE(job.state.stateCase(), FlattenJobState::Case::estimating);
            QCOMPARE(job.completedPageCount, 0);
            QVERIFY(!job.estimatedByteCount);
        }
        // Busy covers both kinds of run, so this waits until both estimating and processing have
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        std::int64_t total = 0;
        for (const FlattenJob &job : model.jobs()) {
            QCOMPARE(job.state.stateCase(), FlattenJobState::Case::ready);
            QCOMPARE(job.completedPageCount, job.inputInfo.pageCount);
            // value_or(0) > 0 checks that the estimate is present and positive in one step. A
            // failing QVERIFY returns, so the dereference below only ever sees a present value.
            QVERIFY(job.estimatedByteCount.value_or(0) > 0);
            total += *job.estimatedByteCount;
        }
        // The model's total is the exact sum of the per-job estimates: jobs estimated at 1000,
        // 3000 and 2000 bytes give 6000.
        QCOMPARE(model.estimatedOutputByteCount(), std::optional<std::int64_t>(total));
        QVERIFY(!model.errorMessage());

        model.flattenAll(AppLanguage::english);
        QVERIFY(model.isProcessing());
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        // All three jobs are saved, and saved jobs are no longer counted as queued.
        QCOMPARE(model.savedJobCount(), 3);
        QVERIFY(model.queuedJobs().isEmpty());
        for (const FlattenJob &job : model.jobs()) {
            const PDFProcessingResult *result = job.state.result();
            QVERIFY(result);
            // Once a job is flattened, its estimate is replaced by the size that was actually
            // written.
            QCOMPARE(job.estimatedByteCount, std::optional<std::int64_t>(result->byteCount));
            QCOMPARE(job.completedPageCount, result->pageCount);
            QCOMPARE(result->pageCount, job.inputInfo.pageCount);
            // The output name is the source's stem followed by "-flattened.pdf", so b.pdf gives
            // b-flattened.pdf. The file on disk must also have the size the result reports.
            const QString expectedName = FilePathText::text(job.sourcePath.stem()) + "-flattened.pdf";
            QCOMPARE(FilePathText::text(result->outputURL.filename()), expectedName);
            QCOMPARE(QFileInfo(fixtures.path(expectedName)).size(), result->byteCount);
        }
        QVERIFY(!model.isCancelling());
        QVERIFY(!model.errorMessage());

        // Only saved jobs: nothing starts and nothing is said.
        QSignalSpy processing(&model, &PDFProcessingViewModel::isProcessingChanged);
        QSignalSpy message(&model, &PDFProcessingViewModel::errorMessageChanged);
        model.flattenAll(AppLanguage::english);
        // flattenAll with only saved jobs emits neither signal, not even a change to the same
        // value.
        QCOMPARE(processing.count(), 0);
        QCOMPARE(message.count(), 0);

        // A preset change leaves saved jobs saved, complete and without estimate.
        model.setQuality(QualityPreset::compact);
        // setQuality clears every estimate but keeps saved jobs saved, with all of their pages
        // still counted as done.
        for (const FlattenJob &job : model.jobs()) {
            QCOMPARE(job.state.stateCase(), FlattenJobState::Case::saved);
            QCOMPARE(job.completedPageCount, job.inputInfo.pageCount);
            QVERIFY(!job.estimatedByteCount);
        }

        // Estimating saved jobs makes them ready again; the next run writes new names.
        model.estimateAll(AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        // Estimating turns saved jobs back to ready, so none count as saved and all three are
        // queued again.
        QCOMPARE(model.savedJobCount(), 0);
        QCOMPARE(model.queuedJobs().size(), 3);
        model.flattenAll(AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        QCOMPARE(model.savedJobCount(), 3);
        // b-flattened.pdf already exists from the first run, so the second run writes under the
        // name with "-2" added instead of replacing it.
        QVERIFY(QFile::exists(fixtures.path(QStringLiteral("b-flattened-2.pdf"))));
    }

    // Five 2-page files are queued while still readable. Two are then overwritten with bytes that
    // are not a PDF, so the failures happen during the run and not when the files are added.
    void failedFilesAreReportedAndRetried()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        const QStringList names{"one.pdf", "two.pdf", "three.pdf", "four.pdf", "five.pdf"};
        QList<QUrl> urls;
        for (const QString &name : names)
            urls << fixtures.writePDF(name, 2);
        QVERIFY(test::enqueueAndWait(model, urls, AppLanguage::english));
        QCOMPARE(model.jobs().size(), 5);

        // Two sources are damaged after they were queued.
        fixtures.writeFile(QStringLiteral("two.pdf"), "no longer a PDF");
        fixtures.writeFile(QStringLiteral("four.pdf"), "no longer a PDF");
        // The run is started in Italian, so the checks below also show that its messages follow
        // the language passed to the run.
        model.flattenAll(AppLanguage::italian);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);

        // The three good files are still saved: one file failing does not stop the rest of the
        // run.
        QCOMPARE(model.savedJobCount(), 3);
        for (const char *name : {"two.pdf", "four.pdf"}) {
            const FlattenJob &job = test::jobNamed(model, name);
            QCOMPARE(job.state.stateCase(), FlattenJobState::Case::failed);
            QCOMPARE(job.state.message(), L10n::text(QStringLiteral("error_unreadable_pdf"), AppLanguage::italian));
        }
        // The model-wide message is the general flatten failure. Each job keeps its own, more
        // specific reason.
        QCOMPARE(model.errorMessage(),
                 std::optional<QString>(L10n::text(QStringLiteral("error_flatten_failed"), AppLanguage::italian)));
        // A file that failed leaves no output behind.
        QVERIFY(!fixtures.fileNames().contains(QStringLiteral("two-flattened.pdf")));

        // Repaired, the failed files are taken by the next run; saved ones are not flattened again.
        fixtures.writePDF(QStringLiteral("two.pdf"), 2);
        fixtures.writePDF(QStringLiteral("four.pdf"), 2);
        // Failed jobs count as queued and saved ones do not, so after the repair exactly the two
        // failed jobs are waiting.
        QCOMPARE(model.queuedJobs().size(), 2);
        model.flattenAll(AppLanguage::english);
        // Starting a run clears the earlier error message right away, before the run has finished.
        QVERIFY(!model.errorMessage());
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        QCOMPARE(model.savedJobCount(), 5);
        QVERIFY(!model.errorMessage());
        // No "-2" copy of one.pdf appears, so saved files were not flattened a second time.
        QVERIFY(!fixtures.fileNames().contains(QStringLiteral("one-flattened-2.pdf")));
        QVERIFY(fixtures.fileNames().contains(QStringLiteral("two-flattened.pdf")));
    }

    void failedEstimateIsReported()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(
            model, {fixtures.writePDF(QStringLiteral("good.pdf"), 1), fixtures.writePDF(QStringLiteral("bad.pdf"), 1)},
            AppLanguage::english));
        // The file is damaged after it was enqueued, so only the estimate can fail on it.
        fixtures.writeFile(QStringLiteral("bad.pdf"), "damaged");
        model.estimateAll(AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        QCOMPARE(test::jobNamed(model, QStringLiteral("bad.pdf")).state.stateCase(), FlattenJobState::Case::failed);
        QVERIFY(test::jobNamed(model, QStringLiteral("good.pdf")).estimatedByteCount);
        // The message belongs to estimating and is distinct from the flatten failure.
        QCOMPARE(model.errorMessage(),
                 std::optional<QString>(L10n::text(QStringLiteral("error_estimate_failed"), AppLanguage::english)));

        // A preset change turns the failed job back to ready.
        model.setQuality(QualityPreset::high);
        // setQuality returns the failed job to ready. It also drops good.pdf's estimate, which was
        // made for the old preset.
        QCOMPARE(test::jobNamed(model, QStringLiteral("bad.pdf")).state.stateCase(), FlattenJobState::Case::ready);
        QVERIFY(!test::jobNamed(model, QStringLiteral("good.pdf")).estimatedByteCount);
    }

    // Each row runs the progress test once, either as an estimate or as a flatten.
    void runProgressCountsEveryPageOnce_data()
    {
        QTest::addColumn<bool>("flatten");
        QTest::newRow("estimate") << false;
        QTest::newRow("flatten") << true;
    }

    void runProgressCountsEveryPageOnce()
    {
        QFETCH(bool, flatten);
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model,
                                     {fixtures.writePDF(QStringLiteral("a.pdf"), 3),
                                      fixtures.writePDF(QStringLiteral("bad.pdf"), 2),
                                      fixtures.writePDF(QStringLiteral("c.pdf"), 4)},
                                     AppLanguage::english));
        // A file that fails still counts its pages as done: the run is past it.
        fixtures.writeFile(QStringLiteral("bad.pdf"), "damaged");

        QList<std::pair<int, int>> seen;
        // Records a (pages done, pages in the run) pair on every progress signal, so the whole
        // sequence can be checked once the run is over.
        connect(&model, &PDFProcessingViewModel::runProgressChanged, this,
                [&] { seen << std::pair(model.runCompletedPageCount(), model.runPageCount()); });
        // The end is announced once, when the model is idle again and its message is set.
        QList<bool> endedIdleWithMessage;
        connect(&model, &PDFProcessingViewModel::runEnded, this, [&](bool cancelled) {
            QVERIFY(!cancelled);
            // Records whether the model was idle and had its message set at the moment the end was
            // announced; bad.pdf's failure is what provides the message.
            endedIdleWithMessage << (!model.isBusy() && model.errorMessage().has_value());
        });
        if (flatten)
            model.flattenAll(AppLanguage::english);
        else
            model.estimateAll(AppLanguage::english);
        // The run's page total is set before the call returns: 3 + 2 + 4 = 9, and that includes
        // the damaged file's 2 pages.
        QCOMPARE(model.runPageCount(), 9);
        QCOMPARE(model.runCompletedPageCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);

        // Exactly one end signal was sent, and when it came the model was idle and its message was
        // set.
        QCOMPARE(endedIdleWithMessage, QList<bool>{true});
        QVERIFY(!seen.isEmpty());
        // The total stays 9 in every report and the done count never goes down. The index is
        // printed when a step goes backwards.
        for (qsizetype i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i].second, 9);
            if (i > 0)
                QVERIFY2(seen[i].first >= seen[i - 1].first, qPrintable(QString::number(i)));
        }
        // The last report reaches 9, so the 2 pages of the failed file were counted as done.
        QCOMPARE(seen.last().first, 9);

        // Only the files a flattening takes count: the saved ones are left out.
        if (flatten) {
            fixtures.writePDF(QStringLiteral("bad.pdf"), 2);
            model.flattenAll(AppLanguage::english);
            // With a and c saved, only the repaired bad.pdf is taken, so the run totals its 2
            // pages.
            QCOMPARE(model.runPageCount(), 2);
            QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
            QCOMPARE(model.runCompletedPageCount(), 2);
        }
    }

    void aFolderThatRefusesNewFilesIsNamed()
    {
        // The superuser is not held back by permission bits, so the folder could not refuse the
        // output.
        if (geteuid() == 0)
            QSKIP("the superuser writes into any folder");
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(QDir(fixtures.path(QString())).mkdir(QStringLiteral("locked")));
        const QString folder = fixtures.path(QStringLiteral("locked"));
        fixtures.writePDF(QStringLiteral("locked/a.pdf"), 1);
        QVERIFY(test::enqueueAndWait(model, {fixtures.url(QStringLiteral("locked/a.pdf"))}, AppLanguage::italian));
        // Read and execute only: the queued source can still be read, but no new file can be
        // created beside it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        model.flattenAll(AppLanguage::italian);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        // Write permission is given back before the checks, because a failing QCOMPARE returns
        // from the slot and would skip this line.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(model.jobs().first().state.message(),
                 L10n::text(QStringLiteral("error_cannot_create_output"), AppLanguage::italian));
        // Hidden files are listed as well, so not even a hidden partial file was left behind; only
        // the source remains.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"a.pdf"});
    }

    // Four suffixes: one with a slash, one with a colon, an empty one and one of spaces only.
    void unsafeSuffixFailsEveryFile_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("slash") << "a/b";
        QTest::newRow("colon") << "x:y";
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
    }

    void searchableTextReadsThePagesWords()
    {
        // Helvetica is built into the renderer: the picture does not depend on installed fonts.
        test::Fixtures fixtures;
        fixture::Page page;
        // The page declares one font, F1, which is the standard Type 1 font Helvetica.
        page.resources = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
        // Draws the words at 36 points, 72 points from the page's left edge and 650 points above
        // its bottom edge.
        page.content = "BT /F1 36 Tf 72 650 Td (Readable words) Tj ET";
        fixture::writeDocument(fixtures.path(QStringLiteral("words.pdf")).toStdString(), {page});
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model, {fixtures.url(QStringLiteral("words.pdf"))}, AppLanguage::italian));
        // The option is set before the run starts, so the run uses it.
        model.setSearchableText(true);
        model.flattenAll(AppLanguage::italian);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);

        // The output name follows the stem rule, so words.pdf gives words-flattened.pdf.
        QFile output(fixtures.path(QStringLiteral("words-flattened.pdf")));
        QVERIFY(output.open(QIODevice::ReadOnly));
        // The text layer's font, written only where a page has words.
        QVERIFY(output.readAll().contains("/GlyphLessFont"));
    }

    void unsafeSuffixFailsEveryFile()
    {
        QFETCH(QString, suffix);
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(
            model, {fixtures.writePDF(QStringLiteral("a.pdf"), 1), fixtures.writePDF(QStringLiteral("b.pdf"), 1)},
            AppLanguage::english));
        // A snapshot of the folder, used to show afterwards that no file was created or removed.
        const QStringList before = fixtures.fileNames();
        model.setOutputSuffix(suffix);
        model.flattenAll(AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);

        for (const FlattenJob &job : model.jobs()) {
            // Every job fails with the same unsafe-suffix reason, so neither file is written.
            QCOMPARE(job.state.stateCase(), FlattenJobState::Case::failed);
            QCOMPARE(job.state.message(), L10n::text(QStringLiteral("error_unsafe_suffix"), AppLanguage::english));
        }
        QCOMPARE(model.errorMessage(),
                 std::optional<QString>(L10n::text(QStringLiteral("error_flatten_failed"), AppLanguage::english)));
        QCOMPARE(fixtures.fileNames(), before);
    }
};

PAGREX_TEST_CLASS(RunTests)

} // namespace pagrex

#include "RunTests.moc"
