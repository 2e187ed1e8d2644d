/*
 * The main window builds its menu and floating-window setup over an empty central widget, and
 * emits firstShown the first time it is shown.
 */
#include "MainWindow.h"

#include "FloatingWindowConfigurator.h"
#include "MainMenu.h"

namespace pagrex {

MainWindow::MainWindow(PDFProcessingViewModel& model, AppSettings& settings, AppCoordinator& coordinator,
                       WorkspaceService& workspace)
{
    setObjectName(QStringLiteral("mainWindow"));
    setCentralWidget(new QWidget(this));
    new MainMenu(*this, model, settings, coordinator, workspace);
    new FloatingWindowConfigurator(*this, settings);
    resize(initialSize);
}

void MainWindow::showEvent(QShowEvent* event)
{
    // Later shows, after hide or restore, emit nothing.
    if (!m_shown) {
        m_shown = true;
        emit firstShown();
    }
    QMainWindow::showEvent(event);
}

} // namespace pagrex
