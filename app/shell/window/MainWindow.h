#pragma once

#include <QMainWindow>
#include <QSize>

namespace pagrex {

class AppCoordinator;
class AppSettings;
class PDFProcessingViewModel;
class WorkspaceService;

// The application's one window: the queue and settings pages, the menu bar, and the fixed
// configuration of FloatingWindowConfigurator. Closing it only hides it.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize initialSize{480, 680};

    MainWindow(PDFProcessingViewModel &model, AppSettings &settings, AppCoordinator &coordinator,
               WorkspaceService &workspace);

signals:
    // Once, when the window is about to show for the first time (before it is painted).
    void firstShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};

} // namespace pagrex
