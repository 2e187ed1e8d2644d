// Adding files: validation, duplicates, rejections in one message, busy refusals, the chooser.
#include "FilePathText.h"
#include "L10n.h"
#include "ModelTestSupport.h"
#include "QtTestRegistry.h"
#include "RecordingServices.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace pagrex {

namespace {

// Builds one rejection line the way the model is expected to write it: the file name, a colon and
// a space, then the localized reason.
QString line(const QString &name, const QString &key, AppLanguage language)
{
    return name + QStringLiteral(": ") + L10n::text(key, language);
}

} // namespace

// Each private slot runs as its own test and builds its own fixtures and model, so no queue or
// message carries over from one test to the next.
class EnqueueTests : public QObject
{
    Q_OBJECT

private slots:
    void acceptedFilesAreQueuedInOrder()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QSignalSpy changes(&model, &PDFProcessingViewModel::jobsChanged);
        QVERIFY(test::enqueueAndWait(model,
                                     {fixtures.writePDF(QStringLiteral("b.pdf"), 2),
                                      fixtures.writePDF(QStringLiteral("SCAN.PDF"), 1),
                                      fixtures.writePDF(QStringLiteral("a.Pdf"), 4)},
                                     AppLanguage::english));

        // One call with three files emits jobsChanged once, not once per file.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(model.jobs().size(), 3);
        QStringList names;
        for (const FlattenJob &job : model.jobs()) {
            names << FilePathText::text(job.sourcePath.filename());
            QVERIFY(!job.id.isNull());
            QCOMPARE(job.state.stateCase(), FlattenJobState::Case::ready);
            QCOMPARE(job.completedPageCount, 0);
            // A newly added job has no size estimate until an estimate is run.
            QVERIFY(!job.estimatedByteCount);
        }
        // The queue keeps the order the files were given in, and an upper- or mixed-case ".pdf"
        // extension is still accepted.
        QCOMPARE(names, (QStringList{"b.pdf", "SCAN.PDF", "a.Pdf"}));
        const FlattenJob &scan = test::jobNamed(model, QStringLiteral("SCAN.PDF"));
        QCOMPARE(scan.inputInfo.pageCount, 1);
        // The byte count stored for the input is the file's size on disk.
        QCOMPARE(scan.inputInfo.byteCount, QFileInfo(fixtures.path(QStringLiteral("SCAN.PDF"))).size());
        QCOMPARE(test::jobNamed(model, QStringLiteral("a.Pdf")).inputInfo.pageCount, 4);
        QVERIFY(!model.errorMessage());
    }

    void copiesAreQueuedOnceWithoutMessage()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        const QUrl report = fixtures.writePDF(QStringLiteral("report.pdf"), 1);
        // The sub folder must exist, so that "sub/../report.pdf" names a real path that leads back
        // to report.pdf.
        QDir(fixtures.path(QString())).mkdir(QStringLiteral("sub"));
        const QUrl roundabout = QUrl::fromLocalFile(fixtures.path(QStringLiteral("sub/../report.pdf")));
        const QUrl dotted = QUrl::fromLocalFile(fixtures.path(QStringLiteral("./report.pdf")));

        // This is the same file as a URL with an explicit "localhost" host, which must count as a
        // duplicate too.
        QUrl namedHost = report;
        namedHost.setHost(QStringLiteral("localhost"));

        // The first call holds an exact duplicate and a path through "..". The second call shows
        // that copies of jobs already queued are caught as well.
        QVERIFY(test::enqueueAndWait(model, {report, report, roundabout}, AppLanguage::english));
        QVERIFY(test::enqueueAndWait(model, {dotted, namedHost}, AppLanguage::english));

        // Five URLs name one file, so there is one job. It is stored under the plain path without
        // "sub/.." or "./", and copies raise no message.
        QCOMPARE(model.jobs().size(), 1);
        QCOMPARE(FilePathText::text(model.jobs().first().sourcePath), fixtures.path(QStringLiteral("report.pdf")));
        QVERIFY(!model.errorMessage());
    }

    void fileURLsNamingThisMachineAreLocalFiles()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QUrl url = fixtures.writePDF(QStringLiteral("report.pdf"), 1);
        url.setHost(QStringLiteral("localhost"));
        // This checks that the host really stays in the URL, so the enqueue sees a "//localhost"
        // form and not a plain local path.
        QCOMPARE(url.toString(QUrl::RemoveScheme).left(11), QStringLiteral("//localhost"));
        QVERIFY(test::enqueueAndWait(model, {url}, AppLanguage::english));
        QVERIFY(!model.errorMessage());
        QCOMPARE(model.jobs().size(), 1);
        QCOMPARE(FilePathText::text(model.jobs().first().sourcePath), fixtures.path(QStringLiteral("report.pdf")));
    }

    void rejectionsAreReportedTogether()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        const AppLanguage italian = AppLanguage::italian;
        // The inputs cover a wrong extension, a .pdf that is not a PDF, a PDF without an
        // extension, zero pages and encryption, with two good files mixed in.
        QVERIFY(test::enqueueAndWait(
            model,
            {fixtures.writeFile(QStringLiteral("notes.txt"), "hello"), fixtures.writePDF(QStringLiteral("good.pdf"), 2),
             fixtures.writeFile(QStringLiteral("fake.pdf"), "plain text, not a PDF"),
             fixtures.writePDF(QStringLiteral("report"), 1), fixtures.writePDF(QStringLiteral("empty.pdf"), 0),
             fixtures.writeEncryptedPDF(QStringLiteral("locked.pdf")),
             fixtures.writePDF(QStringLiteral("good2.pdf"), 1)},
            italian));

        QCOMPARE(model.jobs().size(), 2);
        // The expected lines follow the input order, and accepted files leave no line. The text is
        // Italian, to show that the language given to enqueue is the one used.
        const QStringList lines{
            line(QStringLiteral("notes.txt"), QStringLiteral("error_not_pdf"), italian),
            line(QStringLiteral("fake.pdf"), QStringLiteral("error_unreadable_pdf"), italian),
            line(QStringLiteral("report"), QStringLiteral("error_not_pdf"), italian),
            line(QStringLiteral("empty.pdf"), QStringLiteral("error_empty_pdf"), italian),
            line(QStringLiteral("locked.pdf"), QStringLiteral("error_encrypted_pdf"), italian),
        };
        // All the reasons are joined with newlines into a single error_files_rejected message.
        QCOMPARE(model.errorMessage().value_or(QString()),
                 L10n::format(QStringLiteral("error_files_rejected"), italian, {lines.join(QLatin1Char('\n'))}));
    }

    void manyRejectionsListAHandfulAndCountTheRest_data()
    {
        QTest::addColumn<int>("rejected");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("italian");
        // Five rejections fill the listed lines with no count line. Six give "1 more". A hundred
        // give 95 more, which is 100 minus the five listed. Together with the checks below, this
        // pins listedRejectionCount at 5.
        QTest::newRow("exactly a handful") << 5 << QString() << QString();
        QTest::newRow("one more") << 6 << "…and 1 more"
                                  << "…e un altro";
        QTest::newRow("a hundred") << 100 << "…and 95 more"
                                   << "…e altri 95";
    }

    void manyRejectionsListAHandfulAndCountTheRest()
    {
        QFETCH(int, rejected);
        QFETCH(QString, english);
        QFETCH(QString, italian);
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QList<QUrl> files;
        // These files are never written, so every one is rejected.
        for (int i = 0; i < rejected; ++i)
            files << fixtures.url(QStringLiteral("missing-%1.txt").arg(i));
        for (const auto &[language, last] :
             {std::pair(AppLanguage::english, english), std::pair(AppLanguage::italian, italian)}) {
            QVERIFY(test::enqueueAndWait(model, files, language));
            const QStringList lines = model.errorMessage().value_or(QString()).split(QLatin1Char('\n'));
            // The heading, the listed files, and the count of the others when there are any.
            QCOMPARE(lines.size(), 1 + PDFProcessingViewModel::listedRejectionCount + (last.isEmpty() ? 0 : 1));
            // The listed files are the first ones given, in order: missing-0 first and missing-4
            // last.
            QVERIFY(lines.at(1).startsWith(QStringLiteral("missing-0.txt: ")));
            QVERIFY(lines.at(5).startsWith(QStringLiteral("missing-4.txt: ")));
            if (!last.isEmpty())
                QCOMPARE(lines.last(), last);
        }
    }

    void missingFileIsRejected()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        // A .pdf name that does not exist is reported as unreadable, not as "not a PDF".
        QVERIFY(test::enqueueAndWait(model, {fixtures.url(QStringLiteral("gone.pdf"))}, AppLanguage::english));
        QVERIFY(model.jobs().isEmpty());
        QCOMPARE(model.errorMessage().value_or(QString()),
                 L10n::format(
                     QStringLiteral("error_files_rejected"), AppLanguage::english,
                     {line(QStringLiteral("gone.pdf"), QStringLiteral("error_unreadable_pdf"), AppLanguage::english)}));
    }

    // Dropped or opened: only regular files are read, so a FIFO or a device named like a PDF
    // is refused at once instead of holding the interface for ever.
    void nonRegularFilesAreRefusedAtOnce()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        // mkfifo returns 0 on success. Opening a FIFO for reading would block until some writer
        // appears.
        QCOMPARE(::mkfifo(QFile::encodeName(fixtures.path(QStringLiteral("fifo.pdf"))).constData(), 0600), 0);
        // A link to /dev/zero is a character device that never ends when read.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), fixtures.path(QStringLiteral("zero.pdf"))));
        QVERIFY(QDir().mkdir(fixtures.path(QStringLiteral("folder.pdf"))));
        const QUrl good = fixtures.writePDF(QStringLiteral("good.pdf"), 1);

        QVERIFY(
            test::enqueueAndWait(model,
                                 {fixtures.url(QStringLiteral("fifo.pdf")), fixtures.url(QStringLiteral("zero.pdf")),
                                  fixtures.url(QStringLiteral("folder.pdf")), good},
                                 AppLanguage::english));
        QCOMPARE(model.jobs().size(), 1);
        QCOMPARE(FilePathText::text(model.jobs().first().sourcePath.filename()), QStringLiteral("good.pdf"));
        QStringList lines;
        for (const char *name : {"fifo.pdf", "zero.pdf"})
            lines << line(QLatin1String(name), QStringLiteral("error_unreadable_pdf"), AppLanguage::english);
        // A folder reaches the queue only when it holds no PDF: it is named as such.
        lines << line(QStringLiteral("folder.pdf"), QStringLiteral("error_folder_without_pdfs"), AppLanguage::english);
        // The FIFO and the device are both reported as unreadable. The directory has its own
        // reason, and the lines keep the input order.
        QCOMPARE(model.errorMessage().value_or(QString()),
                 L10n::format(QStringLiteral("error_files_rejected"), AppLanguage::english,
                              {lines.join(QLatin1Char('\n'))}));
    }

    void acceptedFilesLeaveAnEarlierMessage()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model, {fixtures.writeFile(QStringLiteral("a.txt"), "x")}, AppLanguage::english));
        const auto earlier = model.errorMessage();
        QVERIFY(earlier);
        QVERIFY(test::enqueueAndWait(model, {fixtures.writePDF(QStringLiteral("b.pdf"), 1)}, AppLanguage::english));
        // Accepting a later batch neither clears nor changes the earlier message.
        QCOMPARE(model.errorMessage(), earlier);
    }

    void emptyListWhileIdleChangesNothing()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QSignalSpy jobs(&model, &PDFProcessingViewModel::jobsChanged);
        QSignalSpy message(&model, &PDFProcessingViewModel::errorMessageChanged);
        // An empty list while idle emits neither signal.
        QVERIFY(test::enqueueAndWait(model, {}, AppLanguage::english));
        QCOMPARE(jobs.count(), 0);
        QCOMPARE(message.count(), 0);
    }

    void busyModelRefusesAdding()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        test::RecordingChooser chooser;
        chooser.nextAnswer = {fixtures.writePDF(QStringLiteral("chosen.pdf"), 1)};
        model.setFileChooser(&chooser);
        // The large page count is meant to keep the estimate below still running, and the test
        // checks that it is before trying the refusals.
        QVERIFY(test::enqueueAndWait(model, {fixtures.writePDF(QStringLiteral("long.pdf"), 2000, 72, 72)},
                                     AppLanguage::english));
        model.estimateAll(AppLanguage::english);
        QVERIFY(model.isEstimating());
        const QList<FlattenJob> during = model.jobs();
        const QString busy = L10n::text(QStringLiteral("error_busy"), AppLanguage::italian);

        // While estimating, enqueue is refused with error_busy in the language of this call, not
        // the language of the estimate.
        QVERIFY(test::enqueueAndWait(model, {fixtures.writePDF(QStringLiteral("late.pdf"), 1)}, AppLanguage::italian));
        QCOMPARE(model.errorMessage(), std::optional<QString>(busy));
        model.clearErrorMessage();
        // While busy, even an empty list is refused, unlike when idle.
        QVERIFY(test::enqueueAndWait(model, {}, AppLanguage::italian));
        QCOMPARE(model.errorMessage(), std::optional<QString>(busy));
        model.clearErrorMessage();
        model.choosePDFs(AppLanguage::italian);
        QCOMPARE(model.errorMessage(), std::optional<QString>(busy));
        // choosePDFs refuses before opening the chooser, so no title is recorded and the prepared
        // answer goes unused.
        QVERIFY(chooser.titles.isEmpty());
        model.remove(during.first().id);
        model.clearJobs();
        // remove and clearJobs also do nothing while busy, so the one job stays.
        QCOMPARE(model.jobs().size(), 1);

        model.cancelCurrentWork();
        // Cancelling and waiting lets the work end before the model is destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), 60000);
    }

    void chooserFeedsTheQueue()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        test::RecordingChooser chooser;
        model.setFileChooser(&chooser);

        model.choosePDFs(AppLanguage::italian);
        // With no answer prepared, the chooser is asked once with the localized add_pdfs title.
        // Choosing nothing adds nothing and raises no message.
        QCOMPARE(chooser.titles, QStringList{L10n::text(QStringLiteral("add_pdfs"), AppLanguage::italian)});
        QVERIFY(model.jobs().isEmpty());
        QVERIFY(!model.errorMessage());

        chooser.nextAnswer = {fixtures.writePDF(QStringLiteral("one.pdf"), 1),
                              fixtures.writeFile(QStringLiteral("two.txt"), "x")};
        model.choosePDFs(AppLanguage::english);
        // Chosen files go through the same checks as enqueue. After inspection ends, the PDF is
        // queued and the text file leaves a message.
        QTRY_VERIFY_WITH_TIMEOUT(!model.isInspecting(), 60000);
        QCOMPARE(model.jobs().size(), 1);
        QVERIFY(model.errorMessage());
    }

    void removeAndClearWhileIdle()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(
            model, {fixtures.writePDF(QStringLiteral("a.pdf"), 1), fixtures.writePDF(QStringLiteral("b.pdf"), 1)},
            AppLanguage::english));
        // Removing an unknown identifier does nothing.
        model.remove(QUuid::createUuid());
        QCOMPARE(model.jobs().size(), 2);
        model.remove(test::jobNamed(model, QStringLiteral("a.pdf")).id);
        QCOMPARE(model.jobs().size(), 1);
        // Removing a job leaves its file on disk.
        QVERIFY(QFile::exists(fixtures.path(QStringLiteral("a.pdf"))));
        model.clearJobs();
        QVERIFY(model.jobs().isEmpty());
    }
};

PAGREX_TEST_CLASS(EnqueueTests)

} // namespace pagrex

#include "EnqueueTests.moc"
