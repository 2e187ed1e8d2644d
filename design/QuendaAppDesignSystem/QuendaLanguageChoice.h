#pragma once

#include <QHash>
#include <QString>

#include <optional>

// One entry of the language menu.
struct QuendaLanguageChoice
{
    QString code;
    QString title;
    bool isAvailable = true;
    // Accessibility hint of the row, meant to say why the language is unavailable.
    std::optional<QString> unavailableHint;

    QString id() const { return code; }

    friend bool operator==(const QuendaLanguageChoice &, const QuendaLanguageChoice &) = default;
};

size_t qHash(const QuendaLanguageChoice &choice, size_t seed = 0);
