/*
 * Provides the version and build strings from build-time macros, each with a fallback when the
 * macro is empty, and builds the feedback link. The link is the base address plus query items for
 * the app, version, build, OS name, CPU architecture and language, and a "feedback" fragment.
 */
#include "AppConfiguration.h"

#include <QSysInfo>
#include <QUrlQuery>

namespace pagrex::AppConfiguration {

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
    // Parsed once, in strict mode, and reused by every call.
    static const QUrl base(QStringLiteral(PAGREX_FEEDBACK_BASE_URL), QUrl::StrictMode);
    return base;
}

QUrl feedbackURL(AppLanguage language)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("app"), QStringLiteral("pagrex"));
    query.addQueryItem(QStringLiteral("v"), version());
    query.addQueryItem(QStringLiteral("b"), build());
    query.addQueryItem(QStringLiteral("os"), QSysInfo::prettyProductName());
    query.addQueryItem(QStringLiteral("arch"), QSysInfo::buildCpuArchitecture());
    query.addQueryItem(QStringLiteral("lang"), language.rawValue());

    QUrl link = feedbackBaseURL();
    link.setQuery(query);
    link.setFragment(QStringLiteral("feedback"));
    // If adding the query and fragment gives an invalid URL, the bare base address is used
    // instead.
    return link.isValid() ? link : feedbackBaseURL();
}

} // namespace pagrex::AppConfiguration
