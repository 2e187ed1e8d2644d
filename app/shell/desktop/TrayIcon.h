#pragma once

#include <QObject>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace pagrex {

class AppSettings;

// Where the desktop has a system tray: an icon that brings the hidden window back (click it,
// or "show window" in its menu) and quits. Its texts follow the interface language.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    // Shows the icon if a system tray exists now.
    TrayIcon(AppSettings &settings, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Shows a message from the icon, where there is one; clicking it brings the window back.
    void showMessage(const QString &title, const QString &body);

private:
    void retitle();

    AppSettings &m_settings;
    // A context menu is a window of its own, without a parent to delete it.
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    QAction *m_showWindow = nullptr;
    QAction *m_quit = nullptr;
};

} // namespace pagrex
