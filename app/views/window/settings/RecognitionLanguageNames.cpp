/*
 * Turns recognition pack codes into display titles and sorts codes by those titles. title splits a
 * code at underscores. The first part is an ISO 639-2 language code and each later part is a
 * variant, which may name a script and is shown with its localised text in parentheses. A
 * non-English UI gets the native name from nativeName, falling back to Qt's English language name.
 * sortedByTitle drops duplicates, computes each title once, and sorts with a collator for the UI
 * language.
 */
#include "RecognitionLanguageNames.h"

#include "L10n.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace pagrex::RecognitionLanguageNames {

namespace {

// The scripts Tesseract's pack names end in, as in "srp_latn" or "chi_tra".
QLocale::Script scriptOf(const QString &variant)
{
    static const QHash<QString, QLocale::Script> scripts = {{QStringLiteral("sim"), QLocale::SimplifiedHanScript},
                                                            {QStringLiteral("tra"), QLocale::TraditionalHanScript},
                                                            {QStringLiteral("latn"), QLocale::LatinScript},
                                                            {QStringLiteral("cyrl"), QLocale::CyrillicScript}};
    // Any other suffix maps to AnyScript, which leaves the caller's script unchanged.
    return scripts.value(variant, QLocale::AnyScript);
}

// Qt names a language as one of its locales does, coloured by the territory at times
// ("American English", "español de España"): the name most of its locales in that script
// share is the plain one.
QString nativeName(QLocale::Language spoken, QLocale::Script script)
{
    // If Qt resolves this to a different language, an empty name is returned so the caller falls
    // back to the English name.
    const QLocale home(spoken, script, QLocale::AnyTerritory);
    if (home.language() != spoken)
        return {};
    QHash<QString, int> counts;
    // Counts each native name across the script's locales. Only a strictly higher count replaces
    // the home locale's name, so ties keep it. For example, if three locales say X and one says Y,
    // the result is X even when home says Y.
    for (const QLocale &locale : QLocale::matchingLocales(spoken, home.script(), QLocale::AnyTerritory))
        ++counts[locale.nativeLanguageName()];
    QString name = home.nativeLanguageName();
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > counts.value(name))
            name = count.key();
    }
    // Capitalises the first letter using the home locale's case rules; an empty name stays empty.
    return name.isEmpty() ? name : home.toUpper(name.left(1)) + name.mid(1);
}

} // namespace

QString title(const QString &code, AppLanguage language)
{
    QStringList parts = code.split(QLatin1Char('_'));
    // A first part Qt cannot map returns the code unchanged as its own title.
    const QLocale::Language spoken = QLocale::codeToLanguage(parts.takeFirst(), QLocale::ISO639Part2);
    if (spoken == QLocale::AnyLanguage)
        return code;
    QLocale::Script script = QLocale::AnyScript;
    QStringList variants;
    for (const QString &part : parts) {
        // When several parts name a script, the last one wins.
        if (scriptOf(part) != QLocale::AnyScript)
            script = scriptOf(part);
        const QString key = QStringLiteral("recognition_variant_") + part;
        const QString text = L10n::text(key, language);
        // When L10n gives back the key itself, the raw part is shown instead.
        variants << (text == key ? part : text);
    }
    // An English UI skips the native lookup and uses Qt's English name directly.
    QString name = language == AppLanguage::english ? QString() : nativeName(spoken, script);
    if (name.isEmpty())
        name = QLocale::languageToString(spoken);
    if (!variants.isEmpty())
        name += QStringLiteral(" (") + variants.join(QStringLiteral(", ")) + QLatin1Char(')');
    return name;
}

QStringList sortedByTitle(QStringList codes, AppLanguage language)
{
    codes.removeDuplicates();
    QCollator collator{QLocale(language.rawValue())};
    QHash<QString, QString> titles;
    for (const QString &code : codes)
        titles.insert(code, title(code, language));
    // Titles are compared with the UI language's collator. Codes whose titles compare equal are
    // ordered by the raw code, so the result is deterministic.
    std::sort(codes.begin(), codes.end(), [&](const QString &a, const QString &b) {
        const int order = collator.compare(titles.value(a), titles.value(b));
        return order != 0 ? order < 0 : a < b;
    });
    return codes;
}

} // namespace pagrex::RecognitionLanguageNames
