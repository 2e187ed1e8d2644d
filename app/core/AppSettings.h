#pragma once

#include "AppAppearance.h"
#include "AppLanguage.h"

#include <QObject>

class QSettings;

namespace pagrex {

// The interface preferences: appearance, language and keep-on-top. One instance per
// process; every assignment is written to the defaults store at once.
class AppSettings : public QObject
{
    Q_OBJECT

public:
    // The only instance, created on first use over DefaultsStore::standard(). Main thread only.
    static AppSettings &shared();

    AppAppearance appearance() const { return m_appearance; }
    void setAppearance(AppAppearance appearance);
    AppLanguage language() const { return m_language; }
    void setLanguage(AppLanguage language);
    bool keepWindowOnTop() const { return m_keepWindowOnTop; }
    void setKeepWindowOnTop(bool keepWindowOnTop);

    // system, then light, then dark, then system again; an ordinary assignment.
    void cycleAppearance();

signals:
    // Each is emitted after every assignment, also of the current value. The application
    // shell applies the appearance whenever appearanceChanged arrives.
    void appearanceChanged();
    void languageChanged();
    void keepWindowOnTopChanged();

private:
    // Reads the three keys; writes nothing and applies nothing. defaults must outlive the store.
    explicit AppSettings(QSettings &defaults);
    friend class AppSettingsTests;

    QSettings &m_defaults;
    AppAppearance m_appearance = AppAppearance::system;
    AppLanguage m_language = AppLanguage::english;
    bool m_keepWindowOnTop = true;
};

} // namespace pagrex
