/*
 * Sends the model's run progress as Unity LauncherEntry Update signals on the session bus.
 * followBusy shows or hides the bar when estimating or processing starts or stops. followProgress
 * sends updates during a run. The single-shot m_pause throttles these to one per updateIntervalMs,
 * holding back at most one pending update for its timeout to send.
 */
#include "LauncherProgress.h"

#include "AppConfiguration.h"
#include "PDFProcessingViewModel.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace pagrex {

// Under the application's id, as D-Bus paths go: /io/github/... for io.github....
const QString LauncherProgress::objectPath =
    QLatin1Char('/') + AppConfiguration::applicationID().replace(QLatin1Char('.'), QLatin1Char('/')) +
    QStringLiteral("/LauncherEntry");

LauncherProgress::LauncherProgress(PDFProcessingViewModel &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    // Each visible publish restarts this timer; progress arriving meanwhile only sets
    // m_updatePending, and the timeout sends one update with the latest counts.
    m_pause.setSingleShot(true);
    m_pause.setInterval(updateIntervalMs);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        if (m_updatePending)
            publish(true);
    });
    connect(&m_model, &PDFProcessingViewModel::isEstimatingChanged, this, &LauncherProgress::followBusy);
    connect(&m_model, &PDFProcessingViewModel::isProcessingChanged, this, &LauncherProgress::followBusy);
    connect(&m_model, &PDFProcessingViewModel::runProgressChanged, this, &LauncherProgress::followProgress);
}

QString LauncherProgress::applicationURI()
{
    return QStringLiteral("application://") + AppConfiguration::applicationID() + QStringLiteral(".desktop");
}

void LauncherProgress::followBusy()
{
    // Adding files has no pages to count: only runs show.
    const bool running = m_model.isEstimating() || m_model.isProcessing();
    // Repeated busy signals that leave the running state unchanged send nothing.
    if (running == m_running)
        return;
    m_running = running;
    // The end is said at once, whatever the pause: a bar left behind would say work goes on.
    m_pause.stop();
    publish(m_running);
}

void LauncherProgress::followProgress()
{
    if (!m_running)
        return;
    if (m_pause.isActive())
        m_updatePending = true;
    else
        publish(true);
}

void LauncherProgress::publish(bool visible)
{
    m_updatePending = false;
    // Only a shown bar starts the pause; a hide leaves the timer stopped.
    if (visible)
        m_pause.start();
    const int total = m_model.runPageCount();
    // Zero pages give progress 0 instead of a division by zero; 30 of 120 pages done gives 0.25.
    const double progress = total > 0 ? double(m_model.runCompletedPageCount()) / total : 0.0;
    QDBusMessage update = QDBusMessage::createSignal(objectPath, QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    update << applicationURI()
           << QVariantMap{{QStringLiteral("progress"), progress}, {QStringLiteral("progress-visible"), visible}};
    QDBusConnection::sessionBus().send(update);
}

} // namespace pagrex
