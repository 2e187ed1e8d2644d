/*
 * Builds the main window's File, Edit and Help menus, whose actions call into the view model, the
 * coordinator and the workspace service through captured references. Menus and actions start with
 * empty texts. retitle fills every title and label from the current language, once at construction
 * and again at each languageChanged signal, so the translated texts are set in one place.
 */
#include "MainMenu.h"

#include "AppConfiguration.h"
#include "AppCoordinator.h"
#include "AppSettings.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "WorkspaceService.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace pagrex {

MainMenu::MainMenu(QMainWindow &window, PDFProcessingViewModel &model, AppSettings &settings,
                   AppCoordinator &coordinator, WorkspaceService &workspace)
    : QObject(&window)
    , m_settings(settings)
{
    QMenuBar *bar = window.menuBar();
    m_fileMenu = bar->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    // Captures model and settings by reference, so both must outlive the menu. The language is
    // read when the action fires, not when the menu is built.
    m_addPDFs = m_fileMenu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                                      [&model, &settings] { model.choosePDFs(settings.language()); });
    m_fileMenu->addSeparator();
    // QuitRole lets Qt move this item into the platform's application menu where one exists.
    m_quit = m_fileMenu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Q), qApp, &QApplication::quit);
    m_quit->setMenuRole(QAction::QuitRole);

    m_editMenu = bar->addMenu(QString());
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    m_settingsPage = m_editMenu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Comma), this,
                                           [&coordinator] { coordinator.setPage(AppCoordinator::Page::settings); });
    // PreferencesRole does the same for the settings item, and Qt turns Ctrl+Comma into
    // Command+Comma on macOS.
    m_settingsPage->setMenuRole(QAction::PreferencesRole);

    m_helpMenu = bar->addMenu(QString());
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    m_sendFeedback = m_helpMenu->addAction(QString(), this, [&workspace, &settings] {
        workspace.openURL(AppConfiguration::feedbackURL(settings.language()));
    });
    m_sendFeedback->setMenuRole(QAction::ApplicationSpecificRole);

    m_addPDFs->setObjectName(QStringLiteral("addPDFsAction"));
    m_quit->setObjectName(QStringLiteral("quitAction"));
    m_settingsPage->setObjectName(QStringLiteral("settingsAction"));
    m_sendFeedback->setObjectName(QStringLiteral("sendFeedbackAction"));

    // Connected before the first retitle, so the texts follow every change of language from here
    // on.
    connect(&m_settings, &AppSettings::languageChanged, this, &MainMenu::retitle);
    retitle();
}

void MainMenu::retitle()
{
    const AppLanguage language = m_settings.language();
    m_fileMenu->setTitle(L10n::text(QStringLiteral("menu_file"), language));
    m_editMenu->setTitle(L10n::text(QStringLiteral("menu_edit"), language));
    m_helpMenu->setTitle(L10n::text(QStringLiteral("menu_help"), language));
    m_addPDFs->setText(L10n::text(QStringLiteral("menu_add_pdfs"), language));
    m_quit->setText(L10n::text(QStringLiteral("quit"), language));
    m_settingsPage->setText(L10n::text(QStringLiteral("settings_title"), language));
    m_sendFeedback->setText(L10n::text(QStringLiteral("send_feedback"), language));
}

} // namespace pagrex
