#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;

namespace pagrex {

class AppCoordinator;
class AppSettings;
class PDFProcessingViewModel;
class WorkspaceService;

// The window's menu bar: File (add PDFs, quit), Edit (settings), Help (send feedback). The
// titles are in the interface language and change with it; the commands are always enabled.
class MainMenu : public QObject
{
    Q_OBJECT

public:
    // Fills window's menu bar. Owned by window.
    MainMenu(QMainWindow &window, PDFProcessingViewModel &model, AppSettings &settings, AppCoordinator &coordinator,
             WorkspaceService &workspace);

private:
    void retitle();

    AppSettings &m_settings;
    QMenu *m_fileMenu;
    QMenu *m_editMenu;
    QMenu *m_helpMenu;
    QAction *m_addPDFs;
    QAction *m_quit;
    QAction *m_settingsPage;
    QAction *m_sendFeedback;
};

} // namespace pagrex
