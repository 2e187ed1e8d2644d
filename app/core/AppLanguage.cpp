/*
 * Maps each interface language to its code and back by testing every case's code in turn; an
 * unknown code yields nothing.
 */
#include "AppLanguage.h"

namespace pagrex {

std::optional<AppLanguage> AppLanguage::fromRawValue(QStringView rawValue)
{
    for (AppLanguage language : allCases()) {
        if (language.rawValue() == rawValue)
            return language;
    }
    return std::nullopt;
}

QString AppLanguage::rawValue() const
{
    switch (m_case) {
    case english: return QStringLiteral("en");
    case italian: return QStringLiteral("it");
    }
    return {};
}

} // namespace pagrex
