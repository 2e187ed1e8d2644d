/*
 * Picks the short language code shown on the selector, and decides which menu row counts as
 * selected.
 */
#include "QuendaLanguagePresentation.h"

QString QuendaLanguagePresentation::displayedCode(const QString &preference, const QString &resolvedCode,
                                                  const QLocale &systemLocale)
{
    const QString resolved = resolvedCode.trimmed();
    // Example: a resolved code of " de " gives "DE", whatever the preference is.
    if (!resolved.isEmpty())
        return resolved.toUpper();
    const QString preferred = preference.trimmed();
    // A preference of "System" or "SYSTEM" is skipped like a blank one and falls through to the
    // locale.
    if (!preferred.isEmpty() && preferred.compare(QLatin1String("system"), Qt::CaseInsensitive) != 0)
        return preferred.toUpper();
    const QLocale::Language language = systemLocale.language();
    // The C locale and AnyLanguage carry no real language, so they fall back to "EN".
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return QStringLiteral("EN");
    const QString code = QLocale::languageToCode(language);
    // An empty code from languageToCode also falls back to "EN".
    return code.isEmpty() ? QStringLiteral("EN") : code.toUpper();
}

bool QuendaLanguagePresentation::isSelected(const QString &choiceCode, const QString &resolvedCode)
{
    return choiceCode.compare(resolvedCode, Qt::CaseInsensitive) == 0;
}
