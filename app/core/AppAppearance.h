#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace pagrex {

// How the application looks: following the desktop's light or dark setting, or always one of them.
class AppAppearance
{
public:
    enum Case { system, light, dark };

    constexpr AppAppearance(Case value)
        : m_case(value)
    {}

    // Accepts exactly "system", "light" and "dark", case-sensitively.
    static std::optional<AppAppearance> fromRawValue(QStringView rawValue);
    static constexpr std::array<AppAppearance, 3> allCases() { return {system, light, dark}; }

    constexpr Case value() const { return m_case; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    // The next appearance of the cycle system, light, dark, system.
    AppAppearance next() const;

    friend constexpr bool operator==(AppAppearance, AppAppearance) = default;

private:
    Case m_case;
};

inline std::size_t qHash(AppAppearance appearance, std::size_t seed = 0) noexcept
{
    return std::hash<int>()(appearance.value()) ^ seed;
}

} // namespace pagrex

template <> struct std::hash<pagrex::AppAppearance>
{
    std::size_t operator()(pagrex::AppAppearance appearance) const noexcept
    {
        return std::hash<int>()(appearance.value());
    }
};
