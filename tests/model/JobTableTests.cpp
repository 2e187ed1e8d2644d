// How each event of a run changes a job: the updates are delivered the way a run delivers them.
#include "BatchRunPoster.h"
#include "L10n.h"
#include "ModelTestSupport.h"
#include "PDFProcessingError.h"
#include "QtTestRegistry.h"

#include <QFileInfo>
#include <QTest>

namespace pagrex {

namespace {

// One update a run can post for a job; value is the page number for pageCompleted and the byte
// count for estimated, and the other kinds ignore it.
struct Event
{
    enum Kind { fileStarted, pageCompleted, estimated, saved, failed, cancelledEnd, completedEnd } kind;
    int value = 0;
};

// The job as a row expects it once all its events are delivered; estimatedByteCount stays empty
// where neither an estimate nor a saved size is expected.
struct Expected
{
    FlattenJobState::Case state;
    int completedPageCount;
    std::optional<std::int64_t> estimatedByteCount;
};

} // namespace
} // namespace pagrex

Q_DECLARE_METATYPE(std::vector<pagrex::Event>)
Q_DECLARE_METATYPE(pagrex::Expected)

namespace pagrex {

class JobTableTests : public QObject
{
    Q_OBJECT

private:
    // Posts each event for job through one poster, in list order, and then delivers them together.
    // The poster carries the model's current work identifier, which is what makes the model apply
    // the updates.
    void deliver(PDFProcessingViewModel &model, const FlattenJob &job, const std::vector<Event> &events)
    {
        BatchRunPoster poster(model, model.workIdentifier(), AppLanguage::english);
        // The result a saved event reports: a sibling output path, 999 bytes and the job's own
        // page count, which is why the saved rows expect 3 pages and 999 as the estimate.
        const PDFProcessingResult result{job.sourcePath.parent_path() / "a-flattened.pdf", 999,
                                         job.inputInfo.pageCount};
        for (const Event &event : events) {
            switch (event.kind) {
            case Event::fileStarted: poster.fileStarted(job.id); break;
            case Event::pageCompleted: poster.pageCompleted(job.id, event.value); break;
            case Event::estimated: poster.estimated(job.id, event.value); break;
            case Event::saved: poster.saved(job.id, result); break;
            case Event::failed:
                // Every failure carries unreadableInput, so events can compare the job's message
                // with one localized text.
                poster.failed(job.id, std::make_exception_ptr(PDFProcessingError(PDFProcessingError::unreadableInput)));
                break;
            // true ends the run as cancelled and false as completed; the second argument is 0 in
            // both.
            case Event::cancelledEnd: poster.ended(true, 0); break;
            case Event::completedEnd: poster.ended(false, 0); break;
            }
        }
        // Until here the poster's calls are only posted; sending the posted events applies them to
        // the model in the order they were made.
        test::deliverPostedUpdates();
    }

private slots:
    void events_data()
    {
        QTest::addColumn<std::vector<Event>>("events");
        QTest::addColumn<Expected>("expected");
        using E = Event;
        using S = FlattenJobState::Case;

        // Right after inspection the 3-page job is ready, with no pages done and no estimate.
        QTest::newRow("file queued") << std::vector<E>{} << Expected{S::ready, 0, std::nullopt};
        QTest::newRow("progress") << std::vector<E>{{E::pageCompleted, 2}} << Expected{S::ready, 2, std::nullopt};
        // An estimate marks every page done, not just the next: after page 1 the count becomes the
        // file's 3 pages, and 1234 bytes is recorded.
        QTest::newRow("estimate succeeded")
            << std::vector<E>{{E::pageCompleted, 1}, {E::estimated, 1234}} << Expected{S::ready, 3, 1234};
        QTest::newRow("estimate failed keeps the pages reached")
            << std::vector<E>{{E::pageCompleted, 1}, {E::failed}} << Expected{S::failed, 1, std::nullopt};
        // Starting the flattening resets the count the estimate reached to 0 and moves to
        // processing, but keeps the 500-byte estimate.
        QTest::newRow("flattening starts")
            << std::vector<E>{{E::estimated, 500}, {E::pageCompleted, 3}, {E::fileStarted}}
            << Expected{S::processing, 0, 500};
        QTest::newRow("flattening progress")
            << std::vector<E>{{E::fileStarted}, {E::pageCompleted, 2}} << Expected{S::processing, 2, std::nullopt};
        // Saving sets the count to the result's 3 pages and replaces the 500 estimate with the
        // result's 999 bytes.
        QTest::newRow("flattening succeeded")
            << std::vector<E>{{E::estimated, 500}, {E::fileStarted}, {E::saved}} << Expected{S::saved, 3, 999};
        QTest::newRow("flattening failed keeps pages and estimate")
            << std::vector<E>{{E::estimated, 500}, {E::fileStarted}, {E::pageCompleted, 1}, {E::failed}}
            << Expected{S::failed, 1, 500};
        // A cancelled end puts only the job still processing back to ready with 0 pages; the next
        // two rows show saved and failed jobs left as they were.
        QTest::newRow("cancelled run resets the running job and keeps its estimate")
            << std::vector<E>{{E::estimated, 500}, {E::fileStarted}, {E::pageCompleted, 2}, {E::cancelledEnd}}
            << Expected{S::ready, 0, 500};
        QTest::newRow("cancelled run leaves a saved job saved")
            << std::vector<E>{{E::fileStarted}, {E::saved}, {E::cancelledEnd}} << Expected{S::saved, 3, 999};
        QTest::newRow("cancelled run leaves a failed job failed")
            << std::vector<E>{{E::fileStarted}, {E::pageCompleted, 1}, {E::failed}, {E::cancelledEnd}}
            << Expected{S::failed, 1, std::nullopt};
        // A completed end leaves a processing job as it was, with 2 pages done.
        QTest::newRow("completed run resets nothing")
            << std::vector<E>{{E::fileStarted}, {E::pageCompleted, 2}, {E::completedEnd}}
            << Expected{S::processing, 2, std::nullopt};
    }

    // Enqueues one 3-page PDF, delivers the row's events to its job and checks state, page count
    // and estimate, plus the message or saved size where the state has one.
    void events()
    {
        QFETCH(std::vector<Event>, events);
        QFETCH(Expected, expected);
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model, {fixtures.writePDF(QStringLiteral("a.pdf"), 3)}, AppLanguage::english));
        QCOMPARE(model.jobs().size(), 1);

        deliver(model, model.jobs().first(), events);
        const FlattenJob &job = model.jobs().first();
        QCOMPARE(job.state.stateCase(), expected.state);
        QCOMPARE(job.completedPageCount, expected.completedPageCount);
        QCOMPARE(job.estimatedByteCount, expected.estimatedByteCount);
        // The unreadableInput text in English, the language deliver gives the poster.
        if (expected.state == FlattenJobState::Case::failed)
            QCOMPARE(job.state.message(), L10n::text(QStringLiteral("error_unreadable_pdf"), AppLanguage::english));
        if (expected.state == FlattenJobState::Case::saved)
            QCOMPARE(job.state.result()->byteCount, 999);
    }

    // Each row names one setting to reassign to its current value.
    void presetOrSuffixChangeWhileIdle_data()
    {
        QTest::addColumn<QString>("change");
        // preset matches none of the named branches below, so it takes the final one, setQuality.
        QTest::newRow("preset") << "preset";
        QTest::newRow("colour mode") << "colour mode";
        QTest::newRow("suffix") << "suffix";
        QTest::newRow("searchable text") << "searchable text";
        QTest::newRow("recognition languages") << "recognition languages";
    }

    void presetOrSuffixChangeWhileIdle()
    {
        QFETCH(QString, change);
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model,
                                     {fixtures.writePDF(QStringLiteral("saved.pdf"), 3),
                                      fixtures.writePDF(QStringLiteral("failed.pdf"), 2),
                                      fixtures.writePDF(QStringLiteral("estimated.pdf"), 2)},
                                     AppLanguage::english));
        deliver(model, test::jobNamed(model, QStringLiteral("saved.pdf")), {{Event::fileStarted}, {Event::saved}});
        deliver(model, test::jobNamed(model, QStringLiteral("failed.pdf")), {{Event::estimated, 10}, {Event::failed}});
        deliver(model, test::jobNamed(model, QStringLiteral("estimated.pdf")), {{Event::estimated, 20}});

        // Even assigning the current value clears every estimate.
        if (change == QStringLiteral("suffix"))
            model.setOutputSuffix(model.outputSuffix());
        else if (change == QStringLiteral("colour mode"))
            model.setColourMode(model.colourMode());
        else if (change == QStringLiteral("searchable text"))
            model.setSearchableText(model.searchableText());
        else if (change == QStringLiteral("recognition languages"))
            model.setRecognitionLanguages(model.recognitionLanguages(AppLanguage::english));
        else
            model.setQuality(model.quality());

        const FlattenJob &saved = test::jobNamed(model, QStringLiteral("saved.pdf"));
        QCOMPARE(saved.state.stateCase(), FlattenJobState::Case::saved);
        QCOMPARE(saved.completedPageCount, 3);
        // The saved state and page count survive the change, but the estimate is cleared.
        QCOMPARE(saved.estimatedByteCount, std::nullopt);
        // Both unsaved jobs go back to ready with nothing done; the failed one loses its failure
        // too.
        for (const QString &name : {QStringLiteral("failed.pdf"), QStringLiteral("estimated.pdf")}) {
            const FlattenJob &job = test::jobNamed(model, name);
            QCOMPARE(job.state.stateCase(), FlattenJobState::Case::ready);
            QCOMPARE(job.completedPageCount, 0);
            QCOMPARE(job.estimatedByteCount, std::nullopt);
        }
        // The saved job still counts with its real size.
        QCOMPARE(model.estimatedOutputByteCount(), std::nullopt);
    }

    // Updates from a poster with a fresh work identifier, and current-run updates for ids no job
    // has, must leave jobs and error message untouched.
    void updatesForAnotherRunOrAGoneJobChangeNothing()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model, {fixtures.writePDF(QStringLiteral("a.pdf"), 3)}, AppLanguage::english));
        const QList<FlattenJob> before = model.jobs();
        const QUuid id = before.first().id;

        BatchRunPoster stale(model, QUuid::createUuid(), AppLanguage::english);
        stale.fileStarted(id);
        stale.pageCompleted(id, 2);
        stale.estimated(id, 5);
        stale.failed(id, std::make_exception_ptr(PDFProcessingError(PDFProcessingError::emptyDocument)));
        // Even an end of run from the stale poster must not reset anything.
        stale.ended(false, 3);
        BatchRunPoster current(model, model.workIdentifier(), AppLanguage::english);
        current.estimated(QUuid::createUuid(), 5);
        current.fileStarted(QUuid::createUuid());
        test::deliverPostedUpdates();

        QCOMPARE(model.jobs(), before);
        // The stale failed update must not set the model-wide error message either.
        QCOMPARE(model.errorMessage(), std::nullopt);
    }

    // Checks the totals: input bytes summed from the files on disk, and an output estimate that
    // exists only once every job has an estimate or a saved size.
    void totals()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        // An empty model has no estimate and 0 input bytes.
        QCOMPARE(model.estimatedOutputByteCount(), std::nullopt);
        QCOMPARE(model.inputByteCount(), 0);
        QVERIFY(test::enqueueAndWait(model,
                                     {fixtures.writePDF(QStringLiteral("a.pdf"), 1),
                                      fixtures.writePDF(QStringLiteral("b.pdf"), 2),
                                      fixtures.writePDF(QStringLiteral("c.pdf"), 3)},
                                     AppLanguage::english));
        std::int64_t inputTotal = 0;
        for (const char *name : {"a.pdf", "b.pdf", "c.pdf"})
            inputTotal += QFileInfo(fixtures.path(name)).size();
        QCOMPARE(model.inputByteCount(), inputTotal);

        deliver(model, test::jobNamed(model, QStringLiteral("a.pdf")), {{Event::estimated, 100}});
        deliver(model, test::jobNamed(model, QStringLiteral("b.pdf")), {{Event::fileStarted}, {Event::saved}});
        // c.pdf has neither estimate nor saved size yet, so there is no total.
        QCOMPARE(model.estimatedOutputByteCount(), std::nullopt);
        QCOMPARE(model.savedJobCount(), 1);
        QCOMPARE(model.queuedJobs().size(), 2);

        deliver(model, test::jobNamed(model, QStringLiteral("c.pdf")), {{Event::estimated, 300}});
        // a's estimate 100, b's saved size 999 and c's estimate 300 give 1399.
        QCOMPARE(model.estimatedOutputByteCount(), std::optional<std::int64_t>(100 + 999 + 300));
    }
};

PAGREX_TEST_CLASS(JobTableTests)

} // namespace pagrex

#include "JobTableTests.moc"
