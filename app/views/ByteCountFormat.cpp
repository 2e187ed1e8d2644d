/*
 * Formats a byte count in decimal units, stepping up a unit until the value rounds below 1000.
 */
#include "ByteCountFormat.h"

#include <QLocale>

#include <array>

namespace pagrex {

QString byteCountText(std::int64_t byteCount, AppLanguage language)
{
    const QLocale locale(language == AppLanguage::italian ? QLocale::Italian : QLocale::English,
                         language == AppLanguage::italian ? QLocale::Italy : QLocale::UnitedStates);
    if (byteCount < 1000)
        return QStringLiteral("%1 B").arg(std::max<std::int64_t>(byteCount, 0));

    static constexpr std::array<const char *, 6> units = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = double(byteCount) / 1000.0;
    std::size_t unit = 0;
    // Step up while the rounded value would read 1000 or more in the current unit.
    while (unit + 1 < units.size() && value >= 999.95) {
        value /= 1000.0;
        ++unit;
    }
    return locale.toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

} // namespace pagrex
