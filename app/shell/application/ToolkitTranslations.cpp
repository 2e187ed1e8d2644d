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
    QCoreApplication::removeTranslator(&m_translator);
    if (m_settings.language() == AppLanguage::english)
        return;
    if (m_translator.load(QLocale(m_settings.language().rawValue()), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_translator);
}

} // namespace pagrex
