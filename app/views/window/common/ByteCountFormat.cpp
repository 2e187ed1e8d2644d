/*
 * Formats the result of byteCount() with the language's locale, using its own number of decimals
 * and its unit.
 */
#include "ByteCountFormat.h"

#include "ByteCount.h"

#include <QLocale>

namespace pagrex {

QString byteCountText(std::int64_t bytes, AppLanguage language)
{
    const QLocale locale(language == AppLanguage::italian ? QLocale::Italian : QLocale::English,
                         language == AppLanguage::italian ? QLocale::Italy : QLocale::UnitedStates);
    const ByteCount count = byteCount(bytes);
    // The unit is passed with its length, so it needs no terminating null.
    return locale.toString(count.value, 'f', count.decimals) + QLatin1Char(' ') +
           QLatin1String(count.unit.data(), qsizetype(count.unit.size()));
}

} // namespace pagrex
