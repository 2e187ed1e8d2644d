#pragma once

#include "FilledBand.h"

#include <QPointer>

class QuendaLanguageMenuOverlay;
class QStackedLayout;

namespace pagrex {

class AppCoordinator;
class AppSettings;
class ErrorAlert;
class PDFProcessingViewModel;
class QueuePage;
class SettingsView;
class WorkspaceService;

// The window's root view: the queue page or the settings page, as the coordinator says, with
// the language menu above both and the alert for the model's messages. Between 440 and 620
// points wide (480 at first) and at least 540 high. Escape leaves the settings page, or cancels
// a run on the queue page; a page that opens takes the focus on its first control.
class ContentView : public FilledBand
{
    Q_OBJECT

public:
    // The width of the queue list's state column and of its caption.
    static constexpr int statusColumnWidth = 112;

    ContentView(PDFProcessingViewModel &model, AppSettings &settings, AppCoordinator &coordinator,
                WorkspaceService &workspace, QWidget *parent = nullptr);

    QueuePage *queuePage() const { return m_queuePage; }
    QuendaLanguageMenuOverlay *languageMenu() const { return m_languageMenu; }
    ErrorAlert *errorAlert() const { return m_errorAlert; }

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPage();
    void toggleLanguageMenu(const QRectF &frame);
    void refreshLanguageMenu();

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    AppCoordinator &m_coordinator;
    WorkspaceService &m_workspace;
    QStackedLayout *m_pages;
    QueuePage *m_queuePage;
    QPointer<SettingsView> m_settingsView;
    QuendaLanguageMenuOverlay *m_languageMenu;
    ErrorAlert *m_errorAlert;
};

} // namespace pagrex
