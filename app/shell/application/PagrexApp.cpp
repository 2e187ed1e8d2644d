/*
 * Builds the application's objects, wires them together and shows the window. Files reach the
 * model's queue by two paths: once the window first shows, the command-line files and then the
 * delegate's pending ones, and later the pending ones whenever the notification center reports
 * received files. Failures to save settings or to open a folder or link become the model's error
 * messages, worded in the language of the moment.
 */
#include "PagrexApp.h"

#include "AppNotificationCenter.h"
#include "AppSettings.h"
#include "DefaultsStore.h"
#include "DesktopNotifier.h"
#include "DialogPDFFileChooser.h"
#include "FilePathText.h"
#include "L10n.h"
#include "LauncherProgress.h"
#include "MainWindow.h"
#include "PDFProcessingViewModel.h"
#include "TrayIcon.h"
#include "WindowPlacement.h"

#include <QuendaAppDesignSystem/text/QuendaFont.h>

#include <QDir>
#include <QFileInfo>

namespace pagrex {

// Members are built in their declared order, so m_settings and m_desktopScheme exist before the
// appearance applier and toolkit translations that hold them. ToolkitTranslations applies the
// language in its constructor, so Qt's locale is set before any widget is made.
PagrexApp::PagrexApp(const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , m_arguments(arguments)
    , m_model(std::make_unique<PDFProcessingViewModel>(DefaultsStore::standard()))
    , m_settings(AppSettings::shared())
    , m_appearance(m_settings, m_desktopScheme)
    , m_toolkitTranslations(m_settings)
{
    QuendaFont::useTypeface(QuendaFont::preferredTypeface());
    // The window takes references to the model, settings, coordinator and workspace, all built
    // above.
    m_window = std::make_unique<MainWindow>(*m_model, m_settings, m_coordinator, m_workspace);
    // Owned by the window.
    new WindowPlacement(*m_window, DefaultsStore::standard());
    m_fileChooser = std::make_unique<DialogPDFFileChooser>(m_window.get());
    // The model gets a plain pointer; ownership stays here.
    m_model->setFileChooser(m_fileChooser.get());
    connect(&AppNotificationCenter::shared(), &AppNotificationCenter::pagrexDidReceiveFiles, this,
            &PagrexApp::enqueuePendingURLs);
    // Said once, in the language of the moment; the values stay in use until the process ends.
    connect(&DefaultsStore::Notices::shared(), &DefaultsStore::Notices::saveFailed, this, [this] {
        const QString folder = QFileInfo(DefaultsStore::standardFilePath()).absolutePath();
        m_model->addErrorMessage(L10n::format(QStringLiteral("error_settings_not_saved"), m_settings.language(),
                                              {QDir::toNativeSeparators(folder)}));
    });
    // Nothing else would tell: the desktop simply shows nothing.
    m_workspace.onFailure([this](const QUrl &url) {
        const bool folder = url.isLocalFile();
        const QString where = folder ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
        m_model->addErrorMessage(
            L10n::format(folder ? QStringLiteral("error_cannot_open_folder") : QStringLiteral("error_cannot_open_link"),
                         m_settings.language(), {where}));
    });
    // The appearance starts only once the window is on screen, and the start-up task is queued so
    // that it runs after this handler returns, on a later turn of the event loop.
    connect(m_window.get(), &MainWindow::firstShown, this, [this] {
        m_appearance.start();
        QMetaObject::invokeMethod(this, &PagrexApp::runStartupTask, Qt::QueuedConnection);
    });
    m_tray = std::make_unique<TrayIcon>(m_settings);
    // The fallback shows messages through the tray. m_tray is declared before m_notifier, so it is
    // destroyed after the notifier that holds its pointer.
    m_notifier = std::make_unique<DesktopNotifier>(
        *m_model, m_settings, *m_window,
        [tray = m_tray.get()](const QString &title, const QString &body) { tray->showMessage(title, body); });
    m_launcherProgress = std::make_unique<LauncherProgress>(*m_model);
    m_window->show();
}

PagrexApp::~PagrexApp() = default;

QList<QUrl> PagrexApp::commandLineURLs(const QStringList &arguments)
{
    QList<QUrl> urls;
    for (const QString &argument : arguments.mid(1)) {
        if (!argument.toLower().endsWith(QLatin1String(".pdf")))
            continue;
        // "Open with" may pass file URLs rather than paths.
        const QUrl url(argument);
        // A file URL becomes its local path; anything else is taken as a path. absoluteFilePath
        // leaves an absolute path as it is.
        const QString path = url.isLocalFile() ? FilePathText::localPath(url) : argument;
        urls.append(QUrl::fromLocalFile(QDir::current().absoluteFilePath(path)));
    }
    return urls;
}

void PagrexApp::runStartupTask()
{
    // Command-line files are queued before the pending ones.
    m_model->enqueue(commandLineURLs(m_arguments) + AppDelegate::takePendingURLs(), m_settings.language());
}

void PagrexApp::enqueuePendingURLs()
{
    m_model->enqueue(AppDelegate::takePendingURLs(), m_settings.language());
}

} // namespace pagrex
