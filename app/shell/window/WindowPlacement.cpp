/*
 * Saves and restores a window's geometry through the defaults store. The constructor applies a
 * stored value. An event filter on the window saves the geometry on each non-spontaneous hide and
 * puts it back on each non-spontaneous show. A quit handler also saves it if the window is still
 * visible then.
 */
#include "WindowPlacement.h"

#include "DefaultsStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace pagrex {

WindowPlacement::WindowPlacement(QWidget &window, QSettings &defaults)
    : QObject(&window)
    , m_window(window)
    , m_defaults(defaults)
{
    // Stored as text: the defaults store keeps text, numbers and booleans.
    const QByteArray stored =
        QByteArray::fromBase64(DefaultsStore::text(defaults, QLatin1String(key)).value_or(QString()).toLatin1());
    // If restoreGeometry fails, m_placement stays empty, so later shows don't reapply it.
    if (!stored.isEmpty() && window.restoreGeometry(stored))
        m_placement = stored;
    window.installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_window.isVisible())
            remember();
    });
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        // Spontaneous events are the window manager's (minimising); only our own hiding counts.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            remember();
        else if (event->type() == QEvent::Show && !event->spontaneous() && !m_placement.isEmpty())
            m_window.restoreGeometry(m_placement);
    }
    // Never consumes the event: the window still handles every event itself.
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::remember()
{
    m_placement = m_window.saveGeometry();
    DefaultsStore::write(m_defaults, QLatin1String(key), QString::fromLatin1(m_placement.toBase64()));
}

} // namespace pagrex
