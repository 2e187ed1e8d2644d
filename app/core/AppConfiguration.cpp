/*
 * Exposes the build's identity from compile-time definitions and builds the feedback link from it.
 * The values fall back in a chain: an empty build text gives the version, and an empty version
 * gives 1.0.0. feedbackURL gathers the version, build, system name, CPU architecture and language
 * code, percent-encodes each value, and attaches them to the cached base address.
 */
#include "AppConfiguration.h"

#include <QStringList>
#include <QSysInfo>

namespace pagrex::AppConfiguration {

QString applicationID()
{
    return QStringLiteral(PAGREX_APP_ID);
}

QString version()
{
    const QString projectVersion = QStringLiteral(PAGREX_VERSION);
    return projectVersion.isEmpty() ? QStringLiteral("1.0.0") : projectVersion;
}

QString build()
{
    const QString buildText = QStringLiteral(PAGREX_BUILD_TEXT);
    return buildText.isEmpty() ? version() : buildText;
}

QUrl feedbackBaseURL()
{
    // Parsed once in strict mode. A malformed definition gives an invalid URL, which feedbackURL
    // then also returns as its fallback.
    static const QUrl base(QStringLiteral(PAGREX_FEEDBACK_BASE_URL), QUrl::StrictMode);
    return base;
}

QUrl feedbackURL(AppLanguage language)
{
    const QList<std::pair<QString, QString>> items = {
        {QStringLiteral("app"), QStringLiteral("pagrex")},
        {QStringLiteral("v"), version()},
        {QStringLiteral("b"), build()},
        {QStringLiteral("os"), QSysInfo::prettyProductName()},
        {QStringLiteral("arch"), QSysInfo::buildCpuArchitecture()},
        {QStringLiteral("lang"), language.rawValue()},
    };
    // Every value fully percent-encoded: QUrlQuery leaves "+" alone, which web forms read as a space.
    QStringList pairs;
    for (const auto &[key, value] : items)
        pairs << key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));

    QUrl link = feedbackBaseURL();
    // StrictMode makes a stray character invalidate the URL instead of being quietly repaired, and
    // the isValid check below catches that.
    link.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
    link.setFragment(QStringLiteral("feedback"));
    return link.isValid() ? link : feedbackBaseURL();
}

} // namespace pagrex::AppConfiguration
