/*
 * Converts appearances to and from their stored text and steps through the cycle. Parsing compares
 * the text against each case's rawValue in turn, so rawValue is the one mapping both directions
 * share.
 */
#include "AppAppearance.h"

namespace pagrex {

std::optional<AppAppearance> AppAppearance::fromRawValue(QStringView rawValue)
{
    for (AppAppearance appearance : allCases()) {
        if (appearance.rawValue() == rawValue)
            return appearance;
    }
    return std::nullopt;
}

QString AppAppearance::rawValue() const
{
    switch (m_case) {
    case system: return QStringLiteral("system");
    case light: return QStringLiteral("light");
    case dark: return QStringLiteral("dark");
    }
    return {};
}

AppAppearance AppAppearance::next() const
{
    switch (m_case) {
    case system: return light;
    case light: return dark;
    case dark: return system;
    }
    // Reached only for a value outside the enumeration; it restarts the cycle at system.
    return system;
}

} // namespace pagrex
