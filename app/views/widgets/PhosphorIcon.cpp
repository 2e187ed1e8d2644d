/*
 * Paints one icon-font glyph in a fixed square. It registers the font on first paint and uses the
 * colour that was set, or else the surrounding foreground.
 */
#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/text/QuendaIconFont.h>

#include <QPainter>
#include <QtMath>

PhosphorIcon::PhosphorIcon(PhosphorGlyph glyph, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_glyph(glyph)
    , m_size(size)
{
    // Rounded up, so a fractional size such as 12.5 still gets a 13-pixel frame that holds the
    // whole glyph.
    const int side = qCeil(size);
    setFixedSize(side, side);
    // Clicks pass through to the control underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PhosphorIcon::setGlyph(PhosphorGlyph glyph)
{
    m_glyph = glyph;
    update();
}

void PhosphorIcon::setColor(const std::optional<QuendaColor> &color)
{
    m_color = color;
    update();
}

QSize PhosphorIcon::sizeHint() const
{
    return size();
}

void PhosphorIcon::registerFont()
{
    // Once per process, on the first drawing of any icon.
    QuendaIconFont::registerOnce();
}

void PhosphorIcon::paintEvent(QPaintEvent *)
{
    registerFont();
    QPainter painter(this);
    const QColor color = m_color ? m_color->resolved(this) : QuendaForeground::resolve(this);
    QuendaIconFont::paintGlyph(painter, rect(), PhosphorGlyphs::rawValue(m_glyph), m_size, color);
}
