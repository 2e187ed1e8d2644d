#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QWidget;

namespace pagrex {

class AppSettings;

// Gives the main window its fixed configuration (title, size limits) and keeps its
// stays-on-top state equal to AppSettings::keepWindowOnTop, switching it on the live
// window without hiding or recreating it.
class FloatingWindowConfigurator : public QObject
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Pagrex");
    static constexpr QSize minimumSize{440, 540};
    static constexpr QSize maximumSize{620, 1100};

    // Configures window now and follows the setting from then on. Owned by window.
    FloatingWindowConfigurator(QWidget &window, AppSettings &settings);

private:
    void apply();
    void applyKeepOnTop(bool keepOnTop);

    QWidget &m_window;
    AppSettings &m_settings;
};

} // namespace pagrex
