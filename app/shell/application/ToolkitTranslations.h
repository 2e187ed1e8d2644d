#pragma once

#include <QObject>
#include <QTranslator>

namespace pagrex {

class AppSettings;

// Qt's own texts (the open dialog's labels, standard buttons, text-field menus) and the
// application's locale (the dates, numbers and file types those dialogs show) in the interface
// language, following every change of it. English needs no catalogue: it is Qt's own
// language. A missing catalogue leaves the texts in English.
class ToolkitTranslations : public QObject
{
    Q_OBJECT

public:
    explicit ToolkitTranslations(AppSettings &settings, QObject *parent = nullptr);

private:
    void apply();

    AppSettings &m_settings;
    QTranslator m_translator;
};

} // namespace pagrex
