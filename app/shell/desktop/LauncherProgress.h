#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace pagrex {

class PDFProcessingViewModel;

// Shows the page progress of a run on the application's icon in docks and task managers that
// follow the Unity launcher entry signal (Ubuntu's dock, KDE's task manager, Plank and others):
// shown when a run starts, updated as pages are done but at most every updateInterval, and
// hidden when it ends. Only signals are sent on the session bus, so nothing waits for a dock.
class LauncherProgress : public QObject
{
    Q_OBJECT

public:
    // Where the signal comes from; docks take any path.
    static const QString objectPath;
    static constexpr int updateIntervalMs = 100;

    explicit LauncherProgress(PDFProcessingViewModel &model, QObject *parent = nullptr);

    // The desktop entry the docks match the signal against.
    static QString applicationURI();

private:
    void followBusy();
    void followProgress();
    void publish(bool visible);

    PDFProcessingViewModel &m_model;
    // Running while an update was sent less than updateIntervalMs ago.
    QTimer m_pause;
    bool m_running = false;
    bool m_updatePending = false;
};

} // namespace pagrex
