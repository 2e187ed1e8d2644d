#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>

#include <QColor>
#include <QMetaType>

class QWidget;

// A colour with a light and a dark value; which one applies is decided when it is painted.
// Solid colours carry the same value twice.
class QuendaColor
{
public:
    QuendaColor() = default;
    QuendaColor(const QColor &dark, const QColor &light);

    QColor dark() const { return m_dark; }
    QColor light() const { return m_light; }

    QColor resolved(QuendaColorScheme scheme) const;
    // The value for the scheme in effect in the widget's window.
    QColor resolved(const QWidget *widget) const;

    // The same colour with its opacity multiplied by `opacity` in both schemes.
    QuendaColor withOpacity(qreal opacity) const;

    friend bool operator==(const QuendaColor &a, const QuendaColor &b)
    {
        return a.m_dark == b.m_dark && a.m_light == b.m_light;
    }

private:
    QColor m_dark;
    QColor m_light;
};

Q_DECLARE_METATYPE(QuendaColor)
