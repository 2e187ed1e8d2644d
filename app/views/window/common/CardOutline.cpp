/*
 * Frames a card. It fills the corners outside the rounded card shape with the surroundings'
 * colour, then strokes the border inside the shape, thicker and in the information colour when
 * emphasized.
 */
#include "CardOutline.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>
#include <QPainterPath>

namespace pagrex {

CardOutline::CardOutline(const QuendaColor &surroundings, QWidget *parent)
    : QWidget(parent)
    , m_surroundings(surroundings)
{
    setObjectName(QStringLiteral("cardOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CardOutline::setEmphasized(bool emphasized)
{
    // An unchanged value returns early, skipping a needless repaint.
    if (emphasized == m_emphasized)
        return;
    m_emphasized = emphasized;
    update();
}

void CardOutline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape card = QuendaShape::rounded(rect(), QuendaMetrics::sectionRadius);
    QPainterPath outside;
    outside.addRect(rect());
    // The outside is the widget's rectangle minus the rounded card, so only the four corners are
    // painted and the card's content shows through.
    painter.fillPath(outside.subtracted(card.path()), m_surroundings.resolved(this));
    if (m_emphasized)
        QuendaControlBorder::strokeInside(painter, card, QuendaTheme::information().resolved(this), 2.0);
    else
        QuendaControlBorder::strokeInside(painter, card, QuendaTheme::line().resolved(this), 1.0);
}

} // namespace pagrex
