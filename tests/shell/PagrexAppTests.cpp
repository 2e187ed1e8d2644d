/*
 * Tests the assembled application: how command-line arguments become local PDF URLs, how files
 * from the command line and from the application delegate reach the queue exactly once whether
 * opened before or after the window, and how closing hides the window with its queue and page
 * kept. Further tests cover the window's size limits and title, the keep-on-top and appearance
 * settings applied to the live window, a feedback link that nothing can open, and settings that
 * cannot be saved. AppSettings and the delegate's pending URLs outlive each PagrexApp, so init
 * resets them; the last test leaves the defaults store failing and so must stay last.
 */
#include "AppDelegate.h"
#include "AppSettings.h"
#include "DefaultsStore.h"
#include "ErrorAlert.h"
#include "FilePathText.h"
#include "FixtureFiles.h"
#include "FloatingWindowConfigurator.h"
#include "MainWindow.h"
#include "PDFProcessingViewModel.h"
#include "PagrexApp.h"
#include "QtTestRegistry.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace pagrex {

namespace {
// File names of the queued jobs in queue order, so checks are independent of the temporary folder.
QStringList queuedNames(PagrexApp &app)
{
    QStringList names;
    for (const FlattenJob &job : app.model().jobs())
        names << FilePathText::text(job.sourcePath.filename());
    return names;
}
} // namespace

class PagrexAppTests : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Writes the fixture only when no file of that name exists, so a name used again in the same
    // run reuses it.
    QString pdf(const QString &name)
    {
        const QString path = m_folder.filePath(name);
        if (!QFile::exists(path))
            test::writeFixturePDF(path);
        return path;
    }

private slots:
    void init()
    {
        // Drains URLs a previous test left pending, so they cannot show up in this test's queue.
        AppDelegate::takePendingURLs();
        AppSettings::shared().setLanguage(AppLanguage::english);
        AppSettings::shared().setAppearance(AppAppearance::system);
        // Tests start with the window kept on top; the keep-on-top tests change it from there.
        AppSettings::shared().setKeepWindowOnTop(true);
    }

    void commandLineArgumentsEndingInPdf_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("paths");
        // The first argument is the program itself and is always skipped, even when it ends in
        // .pdf.
        QTest::newRow("program only") << QStringList{"/usr/bin/pagrex"} << QStringList{};
        QTest::newRow("program named like a PDF is never taken") << QStringList{"/opt/x.pdf"} << QStringList{};
        // The ending is matched in any case, other files are dropped and order is kept.
        QTest::newRow("any case, in order") << QStringList{"pagrex", "/d/a.PDF", "/d/notes.txt", "/d/b.pdf", "/d/c.Pdf"}
                                            << QStringList{"/d/a.PDF", "/d/b.pdf", "/d/c.Pdf"};
        // Only the final ".pdf" counts: "a.pdf.txt" and a file named "pdf" are dropped, while
        // ".pdf" ends in it and is kept.
        QTest::newRow("ending only") << QStringList{"pagrex", "/d/a.pdf.txt", "/d/pdf", "/d/.pdf"}
                                     << QStringList{"/d/.pdf"};
        // A file URL with no host or with localhost, in any case, is accepted and its percent
        // escapes are decoded, so "b%20c.pdf" becomes "b c.pdf".
        QTest::newRow("file URLs, this machine named or not")
            << QStringList{"pagrex", "file:///d/a.pdf", "file://localhost/d/b%20c.pdf", "FILE://LOCALHOST/d/e.PDF"}
            << QStringList{"/d/a.pdf", "/d/b c.pdf", "/d/e.PDF"};
        QTest::newRow("relative against the current folder")
            << QStringList{"pagrex", "a.pdf", "../b.pdf"}
            << QStringList{QDir::current().absoluteFilePath("a.pdf"),
                           QDir::cleanPath(QDir::current().absoluteFilePath("../b.pdf"))};
    }

    void commandLineArgumentsEndingInPdf()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, paths);
        QStringList found;
        for (const QUrl &url : PagrexApp::commandLineURLs(arguments)) {
            QVERIFY(url.isLocalFile());
            // cleanPath makes "../b.pdf" comparable with the expected path built the same way.
            found << QDir::cleanPath(url.toLocalFile());
        }
        QCOMPARE(found, paths);
    }

    void startUpQueuesTheCommandLineFiles()
    {
        // Opening for writing creates the empty text file, so it exists yet must be passed over.
        QFile notes(m_folder.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        PagrexApp app(
            {QStringLiteral("pagrex"), pdf(QStringLiteral("a.PDF")), notes.fileName(), pdf(QStringLiteral("b.pdf"))});
        QTRY_COMPARE(queuedNames(app), (QStringList{"a.PDF", "b.pdf"}));
        // The text file never reached the queue, so nothing was refused.
        QVERIFY(!app.model().errorMessage());
    }

    void filesOpenedBeforeTheWindowAreQueuedOnce()
    {
        // A delegate made before the application leaves the URL pending; the application queues
        // its argument first, then the pending file.
        AppDelegate().openFiles({QUrl::fromLocalFile(pdf(QStringLiteral("early.pdf")))});
        PagrexApp app({QStringLiteral("pagrex"), pdf(QStringLiteral("argument.pdf"))});
        QTRY_COMPARE(queuedNames(app), (QStringList{"argument.pdf", "early.pdf"}));
        // Waiting 50 ms more gives a duplicate queuing time to appear before the count is checked.
        QTest::qWait(50);
        QCOMPARE(app.model().jobs().size(), 2);
        QVERIFY(AppDelegate::pendingURLs().isEmpty());
    }

    void filesOpenedLaterShowTheWindowAndAreQueuedOnce()
    {
        PagrexApp app({QStringLiteral("pagrex")});
        // Opened before the start-up task has run: both take pendingURLs, the file is queued once.
        app.appDelegate().openFiles({QUrl::fromLocalFile(pdf(QStringLiteral("first.pdf")))});
        QTRY_COMPARE(queuedNames(app), QStringList{"first.pdf"});
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));

        app.window().close();
        QVERIFY(app.window().isHidden());
        // Opening a file while the window is hidden must show it again and add the file after the
        // earlier one.
        app.appDelegate().openFiles({QUrl::fromLocalFile(pdf(QStringLiteral("second.pdf")))});
        QTRY_VERIFY(app.window().isVisible());
        QTRY_COMPARE(queuedNames(app), (QStringList{"first.pdf", "second.pdf"}));
        QTest::qWait(50);
        QCOMPARE(app.model().jobs().size(), 2);
    }

    void closingHidesTheWindowWithItsState()
    {
        PagrexApp app({QStringLiteral("pagrex"), pdf(QStringLiteral("kept.pdf"))});
        QTRY_COMPARE(app.model().jobs().size(), 1);
        // The settings page is chosen before closing, so the reopened window must show the same
        // page with the same queue.
        app.coordinator().setPage(AppCoordinator::Page::settings);
        QVERIFY(app.window().close());
        QVERIFY(app.window().isHidden());
        app.appDelegate().reopen();
        QTRY_VERIFY(app.window().isVisible());
        QCOMPARE(app.model().jobs().size(), 1);
        QCOMPARE(app.coordinator().page(), AppCoordinator::Page::settings);
    }

    void windowTitleSizeAndLimits()
    {
        PagrexApp app({QStringLiteral("pagrex")});
        MainWindow &window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Default 480 by 680; the resizes below show clamping to 620 by 1100 at most and 440 by
        // 540 at least.
        QCOMPARE(window.size(), QSize(480, 680));
        QCOMPARE(window.windowHandle()->title(), QStringLiteral("Pagrex"));
        // The title is the program name and stays the same in Italian.
        app.settings().setLanguage(AppLanguage::italian);
        QCOMPARE(window.windowTitle(), QStringLiteral("Pagrex"));

        window.resize(2000, 2000);
        QTRY_COMPARE(window.size(), QSize(620, 1100));
        window.resize(10, 10);
        QTRY_COMPARE(window.size(), QSize(440, 540));
        // The whole content, footer included, still fits below the menu bar.
        QTRY_COMPARE(window.centralWidget()->geometry().bottom(), window.height() - 1);
        QVERIFY(window.centralWidget()->geometry().top() >= window.menuBar()->geometry().bottom());
    }

    void keepOnTopFollowsTheSettingLive()
    {
        PagrexApp app({QStringLiteral("pagrex")});
        MainWindow &window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWindow *native = window.windowHandle();
        // The native id is kept to show that toggling the flag never recreates the native window.
        const WId id = native->winId();
        QVERIFY(native->flags().testFlag(Qt::WindowStaysOnTopHint));
        for (bool keepOnTop : {false, true, false}) {
            app.settings().setKeepWindowOnTop(keepOnTop);
            QCOMPARE(native->flags().testFlag(Qt::WindowStaysOnTopHint), keepOnTop);
            QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), keepOnTop);
            // Switched on the live window: not hidden, not recreated.
            QVERIFY(window.isVisible());
            QCOMPARE(window.windowHandle(), native);
            QCOMPARE(native->winId(), id);
        }
    }

    void keepOnTopHoldsAcrossHidingAndShowing()
    {
        // Starts without keep-on-top and turns it on while the window is hidden, so the flag must
        // be applied when the window is shown again.
        AppSettings::shared().setKeepWindowOnTop(false);
        PagrexApp app({QStringLiteral("pagrex")});
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QVERIFY(!app.window().windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        app.window().close();
        app.settings().setKeepWindowOnTop(true);
        app.appDelegate().reopen();
        QTRY_VERIFY(app.window().isVisible());
        QVERIFY(app.window().windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void appearanceIsAppliedAtFirstShowAndOnChange()
    {
        AppSettings::shared().setAppearance(AppAppearance::dark);
        // The scheme is set to light beforehand, so dark can only come from the setting applied at
        // first show.
        QuendaSchemeCenter::instance().setApplicationScheme(QuendaColorScheme::light);
        PagrexApp app({QStringLiteral("pagrex")});
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QCOMPARE(QuendaSchemeCenter::instance().applicationScheme(), QuendaColorScheme::dark);
        app.settings().setAppearance(AppAppearance::light);
        QCOMPARE(QuendaSchemeCenter::instance().applicationScheme(), QuendaColorScheme::light);
        app.settings().setAppearance(AppAppearance::dark);
        QCOMPARE(QuendaSchemeCenter::instance().applicationScheme(), QuendaColorScheme::dark);
        // No desktop preference is published on the test's bus: "system" is light.
        app.settings().setAppearance(AppAppearance::system);
        QCOMPARE(QuendaSchemeCenter::instance().applicationScheme(), QuendaColorScheme::light);
    }

    // With nothing on the machine to open a link (no xdg-open, no browser on the PATH), Send
    // Feedback says so in the window rather than doing nothing.
    void aLinkNothingOpensIsSaid()
    {
        QTemporaryDir emptyPath;
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        // An empty temporary folder as PATH and no BROWSER leave no program that could open the
        // link.
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        qunsetenv("BROWSER");
        {
            // The inner scope destroys the application before the environment is restored.
            PagrexApp app({QStringLiteral("pagrex")});
            QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
            app.coordinator().setPage(AppCoordinator::Page::settings);
            auto *feedback = app.window().findChild<QuendaButton *>(QStringLiteral("feedbackButton"));
            QVERIFY(feedback);
            feedback->click();
            QTRY_VERIFY(app.model().errorMessage());
            QVERIFY2(app.model().errorMessage()->startsWith(QStringLiteral("No web browser could open https://")),
                     qPrintable(*app.model().errorMessage()));
        }
        qputenv("PATH", path);
        // BROWSER is restored only when it had a value; an empty one stays unset.
        if (!browser.isEmpty())
            qputenv("BROWSER", browser);
    }

    // Last: the store's failed save stays announced for the rest of the process.
    void settingsThatCannotBeSavedAreReportedOnceAndKept()
    {
        PagrexApp app({QStringLiteral("pagrex")});
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        auto *alert = app.window().findChild<ErrorAlert *>(QStringLiteral("errorAlert"));
        QVERIFY(alert);
        // The configuration folder becomes unwritable; a file in its place binds the superuser too.
        const QString folder = QFileInfo(DefaultsStore::standardFilePath()).path();
        QVERIFY(QDir(folder).removeRecursively());
        test::writeFixtureFile(folder, "in the way");

        // Changing the language makes the store try to save; the message comes in Italian because
        // the new language is already applied.
        app.settings().setLanguage(AppLanguage::italian);
        QTRY_VERIFY(alert->isVisible());
        QCOMPARE(alert->message(),
                 QStringLiteral("Pagrex non riesce a salvare le impostazioni in %1. Le modifiche valgono fino alla "
                                "chiusura di Pagrex.")
                     .arg(folder));
        QTest::mouseClick(alert->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!alert->isVisible());

        // Said once; every value still serves until the end.
        app.settings().setKeepWindowOnTop(false);
        // Two further changes must not show the alert again nor set a model error, while the
        // values stay readable from the store in memory.
        app.model().setQuality(QualityPreset::compact);
        QTest::qWait(50);
        QVERIFY(!alert->isVisible());
        QVERIFY(!app.model().errorMessage());
        QCOMPARE(app.settings().language(), AppLanguage::italian);
        QCOMPARE(DefaultsStore::standard().value(QStringLiteral("PagrexLanguage")).toString(), QStringLiteral("it"));
        QCOMPARE(DefaultsStore::standard().value(QStringLiteral("PagrexQuality")).toString(),
                 QStringLiteral("compact"));

        // Only the blocking file is removed; the configuration folder is not created again.
        QVERIFY(QFile::remove(folder));
    }
};

PAGREX_TEST_CLASS(PagrexAppTests)

} // namespace pagrex

#include "PagrexAppTests.moc"
