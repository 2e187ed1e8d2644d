#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QWidget;

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;

// Tells the user that a run has ended when they are not looking at the window (it is hidden,
// minimised or not the active window): one desktop notification per run through
// org.freedesktop.Notifications, with the footer's summary and size line in the interface
// language, and an action that brings the window back. A cancelled run says nothing: the user
// asked for its end. Once the window is active again the notifications are withdrawn, since
// the window now says the same. Nothing here waits for the notification service.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    // Shows a message some other way, for when no notification service answers.
    using Fallback = std::function<void(const QString &title, const QString &body)>;

    // window: the one whose state decides; the action brings it back through
    // AppDelegate::showMainWindow. fallback: called with plain texts when the service is
    // missing, fails, or there is no session bus.
    DesktopNotifier(PDFProcessingViewModel &model, AppSettings &settings, QWidget &window, Fallback fallback,
                    QObject *parent = nullptr);

    // The user is looking at the window: it is shown, not minimised, and active.
    static bool isInFront(const QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runEnded(bool cancelled);
    void withdrawNotifications();
    void notify(const QString &title, const QString &body);
    Q_SLOT void actionInvoked(uint notificationID, const QString &actionKey);
    Q_SLOT void notificationClosed(uint notificationID, uint reason);

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    QWidget &m_window;
    Fallback m_fallback;
    // The service's identifiers of our notifications that may still be on screen.
    QSet<uint> m_notificationIDs;
};

} // namespace pagrex
