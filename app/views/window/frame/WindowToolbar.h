#pragma once

#include "FilledBand.h"

#include <QRectF>

class PhosphorIcon;
class QuendaIconButton;
class QuendaLanguageSelector;
class QuendaText;

namespace pagrex {

class AppCoordinator;
class AppSettings;

// The queue page's top band: the title, then the appearance, language, keep-on-top and settings
// buttons. The buttons act on the settings store and the coordinator and are never disabled.
class WindowToolbar : public FilledBand
{
    Q_OBJECT

public:
    WindowToolbar(AppSettings &settings, AppCoordinator &coordinator, QWidget *parent = nullptr);

signals:
    // The language selector was pressed; `frame` is its rectangle in window coordinates.
    void languageMenuToggleRequested(const QRectF &frame);

private:
    void refreshTexts();
    void refreshAppearance();
    void refreshKeepOnTop();

    AppSettings &m_settings;
    QuendaText *m_title;
    PhosphorIcon *m_appearanceIcon;
    QuendaIconButton *m_appearanceButton;
    QuendaLanguageSelector *m_languageSelector;
    QuendaIconButton *m_keepOnTopButton;
    QuendaIconButton *m_settingsButton;
};

} // namespace pagrex
