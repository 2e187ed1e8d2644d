/*
 * Styles a QScrollBar with a generated Qt stylesheet: transparent bar and page areas, zero-size
 * arrow buttons, and a rounded thumb in theme colours resolved for the bar's colour scheme.
 * quendaScrollBar applies the style once, then applies it again on every schemeChanged signal with
 * the same endInset.
 */
#include "QuendaScrollBar.h"

#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QScrollBar>

namespace {

constexpr int barWidth = 10;
constexpr int thumbWidth = 4;
// Keeps the thumb long enough to grab when the content is very long.
constexpr int thumbMinimumLength = 24;

// Writes all four channels as 0–255 integers for the stylesheet's rgba().
QString rgba(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

void applyStyle(QScrollBar *bar, int endInset)
{
    const QuendaColorScheme scheme = QuendaSchemeCenter::schemeFor(bar);
    // Centres the thumb: (10 − 4) / 2 = 3 points of margin on each side. The radius of 4 / 2 = 2
    // rounds the thumb's ends fully.
    const int side = (barWidth - thumbWidth) / 2;
    // The margins along the bar are where Qt puts the arrows; with none drawn they only shorten
    // the thumb's groove.
    const QString style =
        QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: %2px 0 %2px 0; }"
                       "QScrollBar:horizontal { background: transparent; height: %1px; margin: 0 %2px 0 %2px; }"
                       "QScrollBar::handle { background: %3; border-radius: %4px; }"
                       "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %5; }"
                       "QScrollBar::handle:vertical { min-height: %6px; margin: 0 %7px 0 %7px; }"
                       "QScrollBar::handle:horizontal { min-width: %6px; margin: %7px 0 %7px 0; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; "
                       "background: none; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(barWidth)
            .arg(endInset)
            .arg(rgba(QuendaTheme::controlBorder().resolved(scheme)))
            .arg(thumbWidth / 2)
            .arg(rgba(QuendaTheme::muted().resolved(scheme)))
            .arg(thumbMinimumLength)
            .arg(side);
    // Replaces whatever sheet the bar had, so applying it again on a scheme change swaps the
    // colours without stacking rules.
    bar->setStyleSheet(style);
}

} // namespace

void quendaScrollBar(QScrollBar *bar, int endInset)
{
    applyStyle(bar, endInset);
    // The bar is the context object, so Qt drops the connection when the bar is destroyed and the
    // lambda never runs with a dangling pointer.
    QObject::connect(&QuendaSchemeCenter::instance(), &QuendaSchemeCenter::schemeChanged, bar,
                     [bar, endInset] { applyStyle(bar, endInset); });
}
