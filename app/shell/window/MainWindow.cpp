#include "MainWindow.h"

#include "ContentView.h"
#include "EveryDesktop.h"
#include "FloatingWindowConfigurator.h"
#include "MainMenu.h"

#include <QMenuBar>

namespace pagrex {

MainWindow::MainWindow(PDFProcessingViewModel &model, AppSettings &settings, AppCoordinator &coordinator,
                       WorkspaceService &workspace)
{
    setObjectName(QStringLiteral("mainWindow"));
    auto *content = new ContentView(model, settings, coordinator, workspace, this);
    setCentralWidget(content);
    new MainMenu(*this, model, settings, coordinator, workspace);
    new FloatingWindowConfigurator(*this, settings);
    new EveryDesktop(*this);
    // The window's limits hold for the whole window, menu bar included: the content gives up
    // the menu bar's height from its own minimum so that the footer is never cut off.
    content->setMinimumHeight(FloatingWindowConfigurator::minimumSize.height() - menuBar()->sizeHint().height());
    resize(initialSize);
}

void MainWindow::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        emit firstShown();
    }
    QMainWindow::showEvent(event);
}

} // namespace pagrex
