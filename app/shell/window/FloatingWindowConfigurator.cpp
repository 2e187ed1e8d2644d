#include "FloatingWindowConfigurator.h"

#include "AppSettings.h"

#include <QWidget>
#include <QWindow>

namespace pagrex {

FloatingWindowConfigurator::FloatingWindowConfigurator(QWidget &window, AppSettings &settings)
    : QObject(&window)
    , m_window(window)
    , m_settings(settings)
{
    connect(&m_settings, &AppSettings::keepWindowOnTopChanged, this, &FloatingWindowConfigurator::apply);
    apply();
}

void FloatingWindowConfigurator::apply()
{
    m_window.setWindowTitle(title);
    m_window.setMinimumSize(minimumSize);
    m_window.setMaximumSize(maximumSize);
    applyKeepOnTop(m_settings.keepWindowOnTop());
}

void FloatingWindowConfigurator::applyKeepOnTop(bool keepOnTop)
{
    // QWidget::setWindowFlag would hide the window and recreate its native window. Instead the
    // widget's record of the flags is updated silently (it is what a later native window is
    // created from) and the live native window is switched directly.
    Qt::WindowFlags flags = m_window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, keepOnTop);
    m_window.overrideWindowFlags(flags);
    if (QWindow *native = m_window.windowHandle())
        native->setFlags(flags);
}

} // namespace pagrex
