#include "ToolkitTranslations.h"

#include "AppSettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace pagrex {

ToolkitTranslations::ToolkitTranslations(AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    connect(&settings, &AppSettings::languageChanged, this, &ToolkitTranslations::apply);
    apply();
}

void ToolkitTranslations::apply()
{
    // Dates, numbers and file types in Qt's dialogs: the system's conventions when they are of
    // the interface language (British English stays British), else the language's own.
    const QLocale language(m_settings.language().rawValue());
    const QLocale system = QLocale::system();
    QLocale::setDefault(system.language() == language.language() ? system : language);

    QCoreApplication::removeTranslator(&m_translator);
    if (m_settings.language() == AppLanguage::english)
        return;
    if (m_translator.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_translator);
}

} // namespace pagrex
