/*
 * Converts appearances to and from their stored strings, and to their symbol names and colour
 * schemes, and cycles through them. Each switch covers all three enumerators, so the trailing
 * returns run only for a value outside them. fromRawValue() scans allCases and so inverts
 * rawValue() for the three values.
 */
#include "QuendaAppearance.h"

const std::array<QuendaAppearance, 3> QuendaAppearances::allCases = {QuendaAppearance::system, QuendaAppearance::light,
                                                                     QuendaAppearance::dark};

QString QuendaAppearances::rawValue(QuendaAppearance appearance)
{
    switch (appearance) {
    case QuendaAppearance::system: return QStringLiteral("system");
    case QuendaAppearance::light: return QStringLiteral("light");
    case QuendaAppearance::dark: return QStringLiteral("dark");
    }
    // Empty only for a value outside the three enumerators.
    return {};
}

QString QuendaAppearances::id(QuendaAppearance appearance)
{
    return rawValue(appearance);
}

std::optional<QuendaAppearance> QuendaAppearances::fromRawValue(const QString &rawValue)
{
    // The comparison is exact and case-sensitive: "Dark" gives nullopt.
    for (QuendaAppearance appearance : allCases) {
        if (QuendaAppearances::rawValue(appearance) == rawValue)
            return appearance;
    }
    return std::nullopt;
}

QString QuendaAppearances::symbolName(QuendaAppearance appearance)
{
    switch (appearance) {
    case QuendaAppearance::system: return QStringLiteral("circle.lefthalf.filled");
    case QuendaAppearance::light: return QStringLiteral("sun.max");
    case QuendaAppearance::dark: return QStringLiteral("moon");
    }
    return {};
}

std::optional<QuendaColorScheme> QuendaAppearances::colorScheme(QuendaAppearance appearance)
{
    switch (appearance) {
    // system fixes no scheme, so it falls through to nullopt.
    case QuendaAppearance::system: break;
    case QuendaAppearance::light: return QuendaColorScheme::light;
    case QuendaAppearance::dark: return QuendaColorScheme::dark;
    }
    return std::nullopt;
}

QuendaAppearance QuendaAppearances::next(QuendaAppearance appearance)
{
    switch (appearance) {
    case QuendaAppearance::system: return QuendaAppearance::light;
    case QuendaAppearance::light: return QuendaAppearance::dark;
    // dark wraps round to system, as does any value outside the enum.
    case QuendaAppearance::dark: break;
    }
    return QuendaAppearance::system;
}
