/*
 * Maps each semantic tone to a foreground token, a solid fill token and a lower-case name, and
 * maps a name back to its tone by a linear search of allCases. Each switch names all eight
 * enumerators. The return after each switch supplies plain's value, and also the value for
 * anything outside the enum.
 */
#include "QuendaTone.h"

#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

// The order matches the enum declaration. fromRawValue scans the array in this order.
const std::array<QuendaTone, 8> QuendaTones::allCases = {
    QuendaTone::success, QuendaTone::warning, QuendaTone::error,     QuendaTone::information,
    QuendaTone::muted,   QuendaTone::stopped, QuendaTone::verifying, QuendaTone::plain,
};

const QuendaColor &QuendaTones::color(QuendaTone tone)
{
    switch (tone) {
    case QuendaTone::success: return QuendaTheme::success();
    case QuendaTone::warning: return QuendaTheme::warning();
    case QuendaTone::error: return QuendaTheme::error();
    case QuendaTone::information: return QuendaTheme::information();
    case QuendaTone::muted: return QuendaTheme::muted();
    case QuendaTone::stopped: return QuendaTheme::stopped();
    case QuendaTone::verifying: return QuendaTheme::verifying();
    case QuendaTone::plain: break;
    }
    // plain, and any value not named in the switch, falls back to the text token.
    return QuendaTheme::text();
}

const QuendaColor &QuendaTones::solidFill(QuendaTone tone)
{
    switch (tone) {
    case QuendaTone::success: return QuendaTheme::fillSuccess();
    case QuendaTone::warning: return QuendaTheme::fillWarning();
    case QuendaTone::error: return QuendaTheme::fillError();
    case QuendaTone::information: return QuendaTheme::fillInformation();
    case QuendaTone::stopped: return QuendaTheme::fillStopped();
    // verifying has no fill of its own and shares fillWarning with warning.
    case QuendaTone::verifying: return QuendaTheme::fillWarning();
    // muted and plain both fall through to fillNeutral.
    case QuendaTone::muted:
    case QuendaTone::plain: break;
    }
    return QuendaTheme::fillNeutral();
}

QString QuendaTones::rawValue(QuendaTone tone)
{
    switch (tone) {
    case QuendaTone::success: return QStringLiteral("success");
    case QuendaTone::warning: return QStringLiteral("warning");
    case QuendaTone::error: return QStringLiteral("error");
    case QuendaTone::information: return QStringLiteral("information");
    case QuendaTone::muted: return QStringLiteral("muted");
    case QuendaTone::stopped: return QStringLiteral("stopped");
    case QuendaTone::verifying: return QStringLiteral("verifying");
    case QuendaTone::plain: break;
    }
    return QStringLiteral("plain");
}

// The comparison is exact, so "Success" or " success" gives nullopt. "plain" still maps back to
// plain, because rawValue returns that name after its switch.
std::optional<QuendaTone> QuendaTones::fromRawValue(const QString &rawValue)
{
    for (QuendaTone tone : allCases) {
        if (QuendaTones::rawValue(tone) == rawValue)
            return tone;
    }
    return std::nullopt;
}
