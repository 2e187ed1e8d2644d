/*
 * Paints one stepper arrow button that takes no keyboard focus and stretches to the space the
 * layout gives it; clicking is handled by QAbstractButton.
 */
#include "QuendaNumberFieldArrow.h"

#include <QuendaAppDesignSystem/text/QuendaIconFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>

QuendaNumberFieldArrow::QuendaNumberFieldArrow(Direction direction, const QString &accessibleLabel, QWidget *parent)
    : QAbstractButton(parent)
    , m_direction(direction)
{
    // Without focus, clicking an arrow leaves focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(accessibleLabel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void QuendaNumberFieldArrow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QuendaTheme::controlSurface().resolved(this));
    // The chevron is picked by direction and drawn at size 10 within the button's rect.
    const auto glyph = QuendaSymbolImage::codePoint(m_direction == Direction::up ? QStringLiteral("chevron.up")
                                                                                 : QStringLiteral("chevron.down"));
    const QuendaColor &color = isEnabled() ? QuendaTheme::text() : QuendaTheme::muted();
    QuendaIconFont::paintGlyph(painter, rect(), *glyph, 10, color.resolved(this));
}
