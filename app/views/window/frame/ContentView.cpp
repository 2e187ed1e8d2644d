/*
 * Serves as the window's root view. A stacked layout switches between the queue page and a
 * settings page that is built only when it is shown. The language menu overlay and the error alert
 * are created after the pages, so they lie above them. Page switches follow the coordinator's
 * pageChanged signal into `showPage`. Language changes flow back from the menu into the settings,
 * and from the settings into `refreshLanguageMenu`. Escape is handled here once no child widget
 * has taken it.
 */
#include "ContentView.h"

#include "AppCoordinator.h"
#include "AppSettings.h"
#include "ErrorAlert.h"
#include "LanguageChoices.h"
#include "PDFProcessingViewModel.h"
#include "QueuePage.h"
#include "SettingsView.h"
#include "WindowToolbar.h"

#include <QuendaAppDesignSystem/accessibility/QuendaReadingOrder.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenuOverlay.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QApplication>
#include <QKeyEvent>
#include <QStackedLayout>

namespace pagrex {

namespace {

constexpr int smallestWidth = 440;
constexpr int idealWidth = 480;
constexpr int largestWidth = 620;
constexpr int smallestHeight = 540;
constexpr int initialHeight = 680;

} // namespace

ContentView::ContentView(PDFProcessingViewModel &model, AppSettings &settings, AppCoordinator &coordinator,
                         WorkspaceService &workspace, QWidget *parent)
    : FilledBand(QuendaTheme::background(), parent)
    , m_model(model)
    , m_settings(settings)
    , m_coordinator(coordinator)
    , m_workspace(workspace)
    , m_pages(new QStackedLayout(this))
    , m_queuePage(new QueuePage(model, settings, coordinator, workspace, statusColumnWidth))
{
    setObjectName(QStringLiteral("contentView"));
    setMinimumSize(smallestWidth, smallestHeight);
    // Only the width is capped. The height has a minimum and no maximum.
    setMaximumWidth(largestWidth);
    m_pages->addWidget(m_queuePage);

    // Created after the pages so that it lies above both.
    m_languageMenu = new QuendaLanguageMenuOverlay(this);
    m_errorAlert = new ErrorAlert(model, settings, this);

    connect(m_queuePage->toolbar(), &WindowToolbar::languageMenuToggleRequested, this,
            &ContentView::toggleLanguageMenu);
    connect(m_languageMenu, &QuendaLanguageMenuOverlay::preferenceChanged, this, [this](const QString &code) {
        // Only a different code changes the setting, so choosing the language already in use does
        // nothing.
        if (code != LanguageChoices::code(m_settings.language()))
            m_settings.setLanguage(LanguageChoices::languageForCode(code));
    });
    connect(&settings, &AppSettings::languageChanged, this, &ContentView::refreshLanguageMenu);
    connect(&coordinator, &AppCoordinator::pageChanged, this, &ContentView::showPage);
    // Both run once here so the menu and the current page are in step before any signal arrives.
    refreshLanguageMenu();
    showPage();
    // Run again whenever a page is added, so the order that assistive technology reads in covers
    // the new page.
    quendaReadingOrder(this);
}

QSize ContentView::sizeHint() const
{
    return {idealWidth, initialHeight};
}

void ContentView::showPage()
{
    // Only a page that replaces another while the window holds the focus takes it.
    const bool handsOnFocus = isAncestorOf(QApplication::focusWidget());
    const Qt::FocusReason reason = quendaHandOnFocusReason();
    QWidget *first = nullptr;
    if (m_coordinator.page() == AppCoordinator::Page::settings) {
        // The settings page keeps nothing of its own: it is built anew each time it is shown.
        if (!m_settingsView) {
            m_settingsView = new SettingsView(m_model, m_settings, m_coordinator, m_workspace);
            m_pages->addWidget(m_settingsView);
            quendaReadingOrder(this);
        }
        m_pages->setCurrentWidget(m_settingsView);
        first = m_settingsView->findChild<QWidget *>(QStringLiteral("backButton"));
    } else {
        m_pages->setCurrentWidget(m_queuePage);
        // Later: the page's own back button may be what brought us here.
        if (m_settingsView) {
            m_settingsView->hide();
            // Deferred deletion, because this call may be running inside the settings view's own
            // click handler.
            m_settingsView->deleteLater();
            m_settingsView = nullptr;
        }
        first = m_queuePage->findChild<QWidget *>(QStringLiteral("settingsButton"));
    }
    // The settings view is added after the menu was created, so the menu is raised again to stay
    // on top of it.
    m_languageMenu->raise();
    if (handsOnFocus && first)
        first->setFocus(reason);
}

void ContentView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        FilledBand::keyPressEvent(event);
        return;
    }
    // Escape has one meaning at a time: first leave settings, then cancel a run. Otherwise it goes
    // unhandled.
    if (m_coordinator.page() == AppCoordinator::Page::settings)
        m_coordinator.setPage(AppCoordinator::Page::queue);
    else if (m_model.isBusy())
        m_model.cancelCurrentWork();
    else
        event->ignore();
}

void ContentView::toggleLanguageMenu(const QRectF &frame)
{
    // Open becomes closed and closed becomes open. The frame given is used only when opening.
    m_languageMenu->setAnchor(m_languageMenu->anchor() ? std::nullopt : std::optional<QRectF>(frame));
}

void ContentView::refreshLanguageMenu()
{
    const AppLanguage language = m_settings.language();
    const QString code = LanguageChoices::code(language);
    m_languageMenu->setPreference(code);
    m_languageMenu->setResolvedCode(code);
    m_languageMenu->setChoices(LanguageChoices::choices(language));
}

} // namespace pagrex
