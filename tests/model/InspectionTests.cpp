// Inspecting added files off the main thread: the model is busy meanwhile, the event loop keeps
// running, and a cancel stops even a file whose inspection would never end.
#include "BatchRunPoster.h"
#include "FilePathText.h"
#include "L10n.h"
#include "ModelTestSupport.h"
#include "PDFProcessingError.h"
#include "QtTestRegistry.h"
#include "SilentRenderer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace pagrex {

namespace {

// Far below the renderer's time limit (120 s): only a cancel that works ends the wait in this.
constexpr int stopTimeout = 10000;

QString rejection(const QStringList &lines, AppLanguage language)
{
    return L10n::format(QStringLiteral("error_files_rejected"), language, {lines.join(QLatin1Char('\n'))});
}

QString line(const QString &name, const QString &key, AppLanguage language)
{
    return name + QStringLiteral(": ") + L10n::text(key, language);
}

std::exception_ptr failure(PDFProcessingError::Case errorCase)
{
    return std::make_exception_ptr(PDFProcessingError(errorCase));
}

} // namespace

class InspectionTests : public QObject
{
    Q_OBJECT

private slots:
    void aFileThatNeverOpensLeavesTheLoopRunningAndIsCancelled()
    {
        test::Fixtures fixtures;
        const QUrl stuck = fixtures.writePDF(QStringLiteral("stuck.pdf"), 1);
        const QUrl notes = fixtures.writeFile(QStringLiteral("notes.txt"), "x");
        const QUrl late = fixtures.writePDF(QStringLiteral("late.pdf"), 1);
        const test::SilentRenderer renderer;
        PDFProcessingViewModel model(fixtures.defaults());
        QSignalSpy inspecting(&model, &PDFProcessingViewModel::isInspectingChanged);

        QElapsedTimer clock;
        clock.start();
        model.enqueue({notes, stuck}, AppLanguage::english);
        QVERIFY(clock.elapsed() < stopTimeout);
        QVERIFY(model.isInspecting());
        QVERIFY(model.isBusy());
        QCOMPARE(model.inspectionFileCount(), 1);
        QCOMPARE(inspecting.count(), 1);
        // Rejections are reported together once the inspection ends.
        QVERIFY(!model.errorMessage());

        // The event loop runs while the renderer says nothing.
        QTimer tick;
        QSignalSpy ticks(&tick, &QTimer::timeout);
        tick.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, stopTimeout);
        QVERIFY(model.isInspecting());

        // Busy as during a run.
        model.enqueue({late}, AppLanguage::italian);
        QCOMPARE(model.errorMessage(),
                 std::optional<QString>(L10n::text(QStringLiteral("error_busy"), AppLanguage::italian)));
        model.clearErrorMessage();
        model.estimateAll(AppLanguage::english);
        model.flattenAll(AppLanguage::english);
        QVERIFY(!model.isEstimating());
        QVERIFY(!model.isProcessing());

        model.cancelCurrentWork();
        QVERIFY(model.isCancelling());
        QTRY_VERIFY_WITH_TIMEOUT(!model.isInspecting(), stopTimeout);
        QCOMPARE(inspecting.count(), 2);
        QVERIFY(!model.isCancelling());
        QVERIFY(!model.isBusy());
        QCOMPARE(model.inspectionFileCount(), 0);
        // The file never inspected is dropped silently; the one refused by its name is reported.
        QVERIFY(model.jobs().isEmpty());
        QCOMPARE(model.errorMessage().value_or(QString()),
                 rejection({line(QStringLiteral("notes.txt"), QStringLiteral("error_not_pdf"), AppLanguage::english)},
                           AppLanguage::english));
    }

    void filesInspectedBeforeTheCancelAreAddedInOrder()
    {
        test::Fixtures fixtures;
        // The renderer never answers; the test posts the outcomes an inspection cancelled after
        // two files gives. Its own outcomes come later, once each file has had its second.
        const test::SilentRenderer renderer(1000);
        PDFProcessingViewModel model(fixtures.defaults());
        model.enqueue({fixtures.writePDF(QStringLiteral("a.pdf"), 2), fixtures.writePDF(QStringLiteral("b.pdf"), 1),
                       fixtures.writeFile(QStringLiteral("c.txt"), "x"), fixtures.writePDF(QStringLiteral("d.pdf"), 1),
                       fixtures.writePDF(QStringLiteral("e.pdf"), 1)},
                      AppLanguage::english);
        QCOMPARE(model.inspectionFileCount(), 4);
        const std::vector<PDFRasterizer::InspectionOutcome> outcomes{
            PDFInputInfo{2, 1234}, failure(PDFProcessingError::encryptedInput), failure(PDFProcessingError::cancelled),
            failure(PDFProcessingError::cancelled)};

        // An outdated inspection's outcomes change nothing.
        BatchRunPoster(model, QUuid::createUuid(), AppLanguage::english).inspected(outcomes);
        test::deliverPostedUpdates();
        QVERIFY(model.isInspecting());
        QVERIFY(model.jobs().isEmpty());
        QVERIFY(!model.errorMessage());

        BatchRunPoster(model, model.workIdentifier(), AppLanguage::english).inspected(outcomes);
        test::deliverPostedUpdates();
        QVERIFY(!model.isInspecting());
        QCOMPARE(model.jobs().size(), 1);
        const FlattenJob &added = test::jobNamed(model, QStringLiteral("a.pdf"));
        QCOMPARE(added.inputInfo.pageCount, 2);
        QCOMPARE(added.inputInfo.byteCount, 1234);
        QCOMPARE(added.state.stateCase(), FlattenJobState::Case::ready);
        QCOMPARE(model.errorMessage().value_or(QString()),
                 rejection({line(QStringLiteral("b.pdf"), QStringLiteral("error_encrypted_pdf"), AppLanguage::english),
                            line(QStringLiteral("c.txt"), QStringLiteral("error_not_pdf"), AppLanguage::english)},
                           AppLanguage::english));
    }

    void closingTheModelStopsAnInspectionThatNeverEnds()
    {
        test::Fixtures fixtures;
        const test::SilentRenderer renderer;
        QElapsedTimer clock;
        {
            PDFProcessingViewModel model(fixtures.defaults());
            model.enqueue({fixtures.writePDF(QStringLiteral("stuck.pdf"), 1)}, AppLanguage::english);
            QVERIFY(model.isInspecting());
            QTest::qWait(200);
            clock.start();
        }
        QVERIFY(clock.elapsed() < stopTimeout);
    }
};

PAGREX_TEST_CLASS(InspectionTests)

} // namespace pagrex

#include "InspectionTests.moc"
