#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QString>

#include <array>
#include <optional>

// Semantic tones: each names a foreground token and a solid fill token.
enum class QuendaTone { success, warning, error, information, muted, stopped, verifying, plain };

class QuendaTones
{
public:
    QuendaTones() = delete;

    // Every tone, in declaration order.
    static const std::array<QuendaTone, 8> allCases;

    static const QuendaColor &color(QuendaTone tone);
    static const QuendaColor &solidFill(QuendaTone tone);
    static QString rawValue(QuendaTone tone);
    // Exactly the eight raw values, case-sensitive; anything else gives nullopt.
    static std::optional<QuendaTone> fromRawValue(const QString &rawValue);
};
