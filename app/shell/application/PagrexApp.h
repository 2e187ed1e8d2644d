#pragma once

#include "AppCoordinator.h"
#include "AppDelegate.h"
#include "AppearanceApplier.h"
#include "DesktopColorScheme.h"
#include "DesktopWorkspace.h"
#include "ToolkitTranslations.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace pagrex {

class AppSettings;
class DesktopNotifier;
class DialogPDFFileChooser;
class LauncherProgress;
class MainWindow;
class PDFProcessingViewModel;
class TrayIcon;

// The application: the delegate, the three long-lived objects (model, settings, coordinator)
// and the window, created in that order for the life of the process. Needs a QApplication.
class PagrexApp : public QObject
{
    Q_OBJECT

public:
    // Builds everything and shows the window. When the window first shows, the appearance is
    // applied and the start-up task queues the command-line files, then any pending ones.
    // arguments: the process's arguments, the program first.
    explicit PagrexApp(const QStringList &arguments, QObject *parent = nullptr);
    ~PagrexApp() override;

    AppDelegate &appDelegate() { return m_appDelegate; }
    PDFProcessingViewModel &model() { return *m_model; }
    AppSettings &settings() { return m_settings; }
    AppCoordinator &coordinator() { return m_coordinator; }
    MainWindow &window() { return *m_window; }

    // The arguments after the program whose lower-cased text ends in ".pdf", in order, as
    // absolute file URLs (relative ones against the current folder).
    static QList<QUrl> commandLineURLs(const QStringList &arguments);

private:
    void runStartupTask();
    void enqueuePendingURLs();

    const QStringList m_arguments;
    AppDelegate m_appDelegate;
    std::unique_ptr<PDFProcessingViewModel> m_model;
    AppSettings &m_settings;
    AppCoordinator m_coordinator;
    DesktopWorkspace m_workspace;
    DesktopColorScheme m_desktopScheme;
    AppearanceApplier m_appearance;
    ToolkitTranslations m_toolkitTranslations;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<DialogPDFFileChooser> m_fileChooser;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<DesktopNotifier> m_notifier;
    std::unique_ptr<LauncherProgress> m_launcherProgress;
};

} // namespace pagrex
