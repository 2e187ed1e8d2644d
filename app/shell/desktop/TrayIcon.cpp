/*
 * Builds the tray icon and its two-action menu only when a system tray exists at construction;
 * otherwise the members stay null and showMessage does nothing. Clicking the icon or its message
 * brings the main window back, and the actions are retitled whenever the language setting changes.
 */
#include "TrayIcon.h"

#include "AppDelegate.h"
#include "AppSettings.h"
#include "L10n.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace pagrex {

TrayIcon::TrayIcon(AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // Without a tray, retitle is neither connected nor called, so the null actions are never
    // touched.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_menu = std::make_unique<QMenu>();
    m_showWindow = m_menu->addAction(QString(), this, &AppDelegate::showMainWindow);
    m_quit = m_menu->addAction(QString(), qApp, &QApplication::quit);
    m_icon = new QSystemTrayIcon(QApplication::windowIcon(), this);
    m_icon->setToolTip(QStringLiteral("Pagrex"));
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this, [](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            AppDelegate::showMainWindow();
    });
    connect(m_icon, &QSystemTrayIcon::messageClicked, this, &AppDelegate::showMainWindow);
    connect(&m_settings, &AppSettings::languageChanged, this, &TrayIcon::retitle);
    // The actions were created with empty texts; this gives them their first titles.
    retitle();
    m_icon->show();
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::showMessage(const QString &title, const QString &body)
{
    if (m_icon)
        m_icon->showMessage(title, body, QApplication::windowIcon());
}

void TrayIcon::retitle()
{
    m_showWindow->setText(L10n::text(QStringLiteral("show_window"), m_settings.language()));
    m_quit->setText(L10n::text(QStringLiteral("quit"), m_settings.language()));
}

} // namespace pagrex
