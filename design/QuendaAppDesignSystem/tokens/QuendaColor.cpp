/*
 * Holds a dark colour and a light colour and picks one by scheme; any scheme other than dark gives
 * the light colour.
 */
#include "QuendaColor.h"

QuendaColor::QuendaColor(const QColor &dark, const QColor &light)
    : m_dark(dark)
    , m_light(light)
{}

QColor QuendaColor::resolved(QuendaColorScheme scheme) const
{
    return scheme == QuendaColorScheme::dark ? m_dark : m_light;
}

QColor QuendaColor::resolved(const QWidget *widget) const
{
    return resolved(QuendaSchemeCenter::schemeFor(widget));
}

QuendaColor QuendaColor::withOpacity(qreal opacity) const
{
    QColor dark = m_dark;
    QColor light = m_light;
    // Scales the existing alpha, so opacity 0.5 on alpha 0.8 gives 0.4.
    dark.setAlphaF(float(dark.alphaF() * opacity));
    light.setAlphaF(float(light.alphaF() * opacity));
    return QuendaColor(dark, light);
}
