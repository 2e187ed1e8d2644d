#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>

#include <QString>

#include <array>
#include <optional>

// The appearance a person can choose: follow the system, light or dark.
enum class QuendaAppearance { system, light, dark };

class QuendaAppearances
{
public:
    QuendaAppearances() = delete;

    // Every appearance, in declaration order.
    static const std::array<QuendaAppearance, 3> allCases;

    static QString rawValue(QuendaAppearance appearance);
    // The identity of an appearance: its raw value.
    static QString id(QuendaAppearance appearance);
    // Exactly the three raw values; anything else gives nullopt.
    static std::optional<QuendaAppearance> fromRawValue(const QString &rawValue);
    // The symbol image that shows the appearance.
    static QString symbolName(QuendaAppearance appearance);
    // The scheme the appearance fixes, or nullopt to follow the system.
    static std::optional<QuendaColorScheme> colorScheme(QuendaAppearance appearance);
    // system, light, dark, then system again.
    static QuendaAppearance next(QuendaAppearance appearance);
};
