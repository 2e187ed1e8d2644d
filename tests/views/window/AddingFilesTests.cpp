// Adding files: while they are inspected the window answers, shows what it is doing, offers
// Cancel in place of the runs, and a cancel stops even a file that would never open.
#include "AppSettings.h"
#include "DropArea.h"
#include "FilePathText.h"
#include "QtTestRegistry.h"
#include "SilentRenderer.h"
#include "WindowHarness.h"

#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace pagrex;
using namespace pagrex::test;

namespace {

// Far below the renderer's time limit (120 s): only a cancel that works ends the wait in this.
constexpr int stopTimeout = 10000;

QAbstractButton *button(WindowHarness &h, const char *name)
{
    return h.view().findChild<QAbstractButton *>(QString::fromLatin1(name));
}

QString summary(WindowHarness &h)
{
    return shownText(h.view().findChild<QWidget *>("footerSummary"));
}

// Counts the ticks of a fast timer that come while the model inspects: each one is the event
// loop answering.
class TicksWhileInspecting
{
public:
    explicit TicksWhileInspecting(const PDFProcessingViewModel &model)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, &model] {
            if (model.isInspecting())
                ++m_count;
        });
        m_timer.start(10);
    }
    int count() const { return m_count; }

private:
    QTimer m_timer;
    int m_count = 0;
};

} // namespace

class AddingFilesTests : public QObject
{
    Q_OBJECT

private slots:
    void aDroppedFileThatNeverOpensLeavesTheWindowAnsweringAndIsCancelled()
    {
        const SilentRenderer renderer;
        WindowHarness h;
        QMimeData data;
        data.setUrls({h.writePDF("stuck.pdf", 1)});
        auto *area = h.find<DropArea>("dropArea");
        QVERIFY(dragOnto(area, &data, true));
        QTRY_VERIFY(h.model().isInspecting());

        QCOMPARE(summary(h), QStringLiteral("Adding 1 file…"));
        QVERIFY(button(h, "cancelButton")->isVisible());
        QVERIFY(button(h, "cancelButton")->isEnabled());
        QVERIFY(!button(h, "estimateButton")->isVisible());
        QVERIFY(!button(h, "flattenButton")->isVisible());
        QVERIFY(!button(h, "addButton")->isEnabled());
        h.settings().setLanguage(AppLanguage::italian);
        QCOMPARE(summary(h), QStringLiteral("Aggiunta di 1 file…"));
        h.settings().setLanguage(AppLanguage::english);

        // The window answers: its timers fire and a click on another control takes effect.
        const TicksWhileInspecting ticks(h.model());
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, stopTimeout);
        QVERIFY(WindowHarness::click(button(h, "appearanceButton")));
        QVERIFY(h.settings().appearance() == AppAppearance::light);
        QVERIFY(h.model().isInspecting());

        QVERIFY(WindowHarness::click(button(h, "cancelButton")));
        QCOMPARE(summary(h), QStringLiteral("Cancelling…"));
        QVERIFY(h.waitUntilIdle(stopTimeout));
        QVERIFY(h.model().jobs().isEmpty());
        QVERIFY(!h.model().errorMessage());
        QCOMPARE(summary(h), QStringLiteral("Add PDFs to get started"));
        QVERIFY(button(h, "addButton")->isEnabled());
        QVERIFY(!button(h, "cancelButton")->isVisible());
    }

    void threeHundredSmallFilesAreInspectedWhileTheWindowAnswers()
    {
        WindowHarness h;
        QList<QUrl> files;
        for (int i = 0; i < 300; ++i)
            files << h.writePDF(QStringLiteral("file-%1.pdf").arg(i, 3, 10, QLatin1Char('0')), 1, 72);

        h.model().enqueue(files, AppLanguage::english);
        QVERIFY(h.model().isInspecting());
        QCOMPARE(summary(h), QStringLiteral("Adding 300 files…"));
        const TicksWhileInspecting ticks(h.model());
        QVERIFY(h.waitUntilIdle());

        QVERIFY(ticks.count() > 0);
        QVERIFY(!h.model().errorMessage());
        QCOMPARE(h.model().jobs().size(), 300);
        for (int i = 0; i < 300; ++i)
            QCOMPARE(FilePathText::text(h.model().jobs().at(i).sourcePath.filename()), files.at(i).fileName());
        QCOMPARE(summary(h), QStringLiteral("300 files to flatten"));
        QVERIFY(button(h, "addButton")->isEnabled());
    }

    // A folder stands for the PDFs beneath it, as a file manager lists them; one without any
    // is named among the refused files, and the rest of its content is passed over in silence.
    void aDroppedFolderGivesThePDFsBeneathItInNameOrder()
    {
        WindowHarness h;
        for (const char *folder : {"docs/sub", "docs/.secret", "docs/empty-sub", "notes"})
            QVERIFY(QDir().mkpath(h.path(QLatin1String(folder))));
        for (const char *name : {"docs/10.pdf", "docs/9.pdf", "docs/b.PDF", "docs/.hidden.pdf", "docs/sub/a.pdf",
                                 "docs/.secret/x.pdf", "lone.pdf"})
            h.writePDF(QLatin1String(name), 1);
        h.writeFile("docs/readme.txt", "text");
        h.writeFile("notes/todo.txt", "text");
        // A link back up the tree would list the folder again, and again.
        QVERIFY(QFile::link(h.path("docs"), h.path("docs/sub/loop")));

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(h.path("docs")), QUrl::fromLocalFile(h.path("notes")),
                      QUrl::fromLocalFile(h.path("lone.pdf"))});
        QVERIFY(dragOnto(h.find<DropArea>("dropArea"), &data, true));
        QTRY_COMPARE(h.model().jobs().size(), 5);
        QVERIFY(h.waitUntilIdle());
        QStringList queued;
        for (const FlattenJob &job : h.model().jobs())
            queued << QDir(h.path(QString())).relativeFilePath(FilePathText::text(job.sourcePath));
        QCOMPARE(queued, (QStringList{"docs/9.pdf", "docs/10.pdf", "docs/b.PDF", "docs/sub/a.pdf", "lone.pdf"}));
        QCOMPARE(h.model().errorMessage(),
                 QStringLiteral("Some files could not be added:\nnotes: The folder holds no PDF files."));
    }
};

PAGREX_TEST_CLASS(AddingFilesTests)
#include "AddingFilesTests.moc"
