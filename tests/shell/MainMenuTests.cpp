/*
 * Tests the main menu as it is built on a fresh main window for each test, wired to a processing
 * model over a temporary defaults file, a coordinator, and recording fakes for the workspace and
 * the file chooser. init builds these pieces in that order and then the menu, which is reached
 * later only through the window's children by object name; cleanup drops the window and empties
 * the fakes. The checks cover titles following the interface language at once, keyboard shortcuts,
 * Quit ending the event loop, the feedback link carrying the language, and the settings command
 * while the window is hidden.
 */
#include "AppConfiguration.h"
#include "AppCoordinator.h"
#include "AppSettings.h"
#include "DefaultsStore.h"
#include "L10n.h"
#include "MainMenu.h"
#include "PDFProcessingViewModel.h"
#include "QtTestRegistry.h"
#include "RecordingServices.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace pagrex {

class MainMenuTests : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // The defaults, model and coordinator are replaced by each init; only the window is reset
    // explicitly in cleanup.
    std::unique_ptr<QSettings> m_defaults;
    std::unique_ptr<PDFProcessingViewModel> m_model;
    std::unique_ptr<AppCoordinator> m_coordinator;
    test::RecordingWorkspace m_workspace;
    test::RecordingChooser m_chooser;
    std::unique_ptr<QMainWindow> m_window;

    AppSettings &settings() { return AppSettings::shared(); }
    QMenu *menu(const char *name) { return m_window->menuBar()->findChild<QMenu *>(QLatin1String(name)); }
    QAction *action(const char *name) { return m_window->findChild<QAction *>(QLatin1String(name)); }

private slots:
    void init()
    {
        // The language is shared application state that earlier tests may change, so every test
        // starts from English.
        settings().setLanguage(AppLanguage::english);
        m_defaults = DefaultsStore::open(m_folder.filePath(QStringLiteral("menu.json")));
        m_model = std::make_unique<PDFProcessingViewModel>(*m_defaults);
        m_model->setFileChooser(&m_chooser);
        m_coordinator = std::make_unique<AppCoordinator>();
        m_window = std::make_unique<QMainWindow>();
        // The menu object is not kept; the tests find its menus and actions on the window by
        // object name.
        new MainMenu(*m_window, *m_model, settings(), *m_coordinator, m_workspace);
        m_window->show();
        // Keyboard shortcuts only fire in an active window, so the shortcut tests depend on this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        m_workspace = {};
        m_chooser = {};
    }

    void titlesFollowTheLanguageAtOnce()
    {
        const std::pair<const char *, const char *> entries[] = {
            {"fileMenu", "menu_file"},
            {"editMenu", "menu_edit"},
            {"helpMenu", "menu_help"},
            {"addPDFsAction", "menu_add_pdfs"},
            {"quitAction", "quit"},
            {"settingsAction", "settings_title"},
            {"sendFeedbackAction", "send_feedback"},
        };
        // Switching Italian, English, Italian shows the titles follow every change, not only the
        // first one.
        for (AppLanguage language : {AppLanguage::italian, AppLanguage::english, AppLanguage::italian}) {
            settings().setLanguage(language);
            for (const auto &[name, key] : entries) {
                QObject *entry = m_window->findChild<QObject *>(QLatin1String(name));
                QVERIFY2(entry, name);
                // An entry is either a menu, checked by its title, or an action, checked by its
                // text.
                const QString shown = qobject_cast<QMenu *>(entry) ? qobject_cast<QMenu *>(entry)->title()
                                                                   : qobject_cast<QAction *>(entry)->text();
                QCOMPARE(shown, L10n::text(QLatin1String(key), language));
            }
        }
        // The Italian table really has these texts.
        QCOMPARE(menu("helpMenu")->title(), QStringLiteral("Aiuto"));
        QCOMPARE(action("quitAction")->text(), QStringLiteral("Esci"));
        // It opens a dialog that asks for more: the ellipsis says so.
        QCOMPARE(action("addPDFsAction")->text(), QStringLiteral("Aggiungi PDF…"));
    }

    void shortcutsRunTheCommands()
    {
        // Ctrl+Comma must switch the coordinator to the settings page; Ctrl+O must ask the chooser
        // exactly once, which the chooser records as one title.
        QTest::keyClick(m_window.get(), Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(m_coordinator->page(), AppCoordinator::Page::settings);
        QTest::keyClick(m_window.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_chooser.titles.size(), 1);
    }

    void quitEndsTheApplication()
    {
        // The key click is queued so it runs only once QApplication::exec below has started the
        // event loop.
        QTimer::singleShot(0, m_window.get(),
                           [this] { QTest::keyClick(m_window.get(), Qt::Key_Q, Qt::ControlModifier); });
        // Should the quit be refused, this ends the loop with another status.
        QTimer guard;
        guard.setSingleShot(true);
        // The guard ends the loop with status 1 after five seconds, so a refused quit fails the
        // comparison instead of hanging the test.
        connect(&guard, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
        guard.start(5000);
        QCOMPARE(QApplication::exec(), 0);
    }

    void sendFeedbackOpensTheLinkInTheInterfaceLanguage()
    {
        settings().setLanguage(AppLanguage::italian);
        action("sendFeedbackAction")->trigger();
        QCOMPARE(m_workspace.opened, QList<QUrl>{AppConfiguration::feedbackURL(AppLanguage::italian)});
        // The link for Italian must carry its language as the last query item.
        QVERIFY(m_workspace.opened.first().query().endsWith(QLatin1String("lang=it")));
    }

    void settingsCommandWorksWhileTheWindowIsHidden()
    {
        // Closing only hides the window; its actions stay reachable and must still work.
        m_window->close();
        action("settingsAction")->trigger();
        QCOMPARE(m_coordinator->page(), AppCoordinator::Page::settings);
        QVERIFY(m_window->isHidden());
    }
};

PAGREX_TEST_CLASS(MainMenuTests)

} // namespace pagrex

#include "MainMenuTests.moc"
