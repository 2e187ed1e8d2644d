#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace pagrex {

// The interface language, chosen inside the application. Every operation that produces
// text for people takes one.
class AppLanguage
{
public:
    enum Case { english, italian };

    constexpr AppLanguage(Case value)
        : m_case(value)
    {}

    // Accepts exactly "en" and "it".
    static std::optional<AppLanguage> fromRawValue(QStringView rawValue);
    static constexpr std::array<AppLanguage, 2> allCases() { return {english, italian}; }

    constexpr Case value() const { return m_case; }
    // The language code: names the string table, the stored setting and the feedback link's "lang".
    QString rawValue() const;
    QString id() const { return rawValue(); }

    friend constexpr bool operator==(AppLanguage, AppLanguage) = default;

private:
    Case m_case;
};

inline std::size_t qHash(AppLanguage language, std::size_t seed = 0) noexcept
{
    return std::hash<int>()(language.value()) ^ seed;
}

} // namespace pagrex

template <> struct std::hash<pagrex::AppLanguage>
{
    std::size_t operator()(pagrex::AppLanguage language) const noexcept { return std::hash<int>()(language.value()); }
};
