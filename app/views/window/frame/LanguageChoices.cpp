/*
 * Translates between the interface language and the two-letter codes used by the language selector
 * and menu, and builds the menu's translated entries. An unknown or empty code falls back to
 * English, so `code` and `languageForCode` turn each of the two languages into the other's result
 * and back.
 */
#include "LanguageChoices.h"

#include "L10n.h"

namespace pagrex::LanguageChoices {

QString code(AppLanguage language)
{
    return language == AppLanguage::italian ? QStringLiteral("it") : QStringLiteral("en");
}

AppLanguage languageForCode(const QString &code)
{
    return code == QLatin1String("it") ? AppLanguage::italian : AppLanguage::english;
}

QList<QuendaLanguageChoice> choices(AppLanguage language)
{
    return {
        {QStringLiteral("en"), L10n::text(QStringLiteral("language_english"), language), true, std::nullopt},
        {QStringLiteral("it"), L10n::text(QStringLiteral("language_italian"), language), true, std::nullopt},
    };
}

QString title(AppLanguage language)
{
    // The current language's own name, translated into that same language.
    return L10n::text(language == AppLanguage::italian ? QStringLiteral("language_italian")
                                                       : QStringLiteral("language_english"),
                      language);
}

} // namespace pagrex::LanguageChoices
