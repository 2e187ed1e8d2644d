/*
 * Paints a line that fills its whole rect with its resolved colour. The vertical flag sets size
 * limits and a policy, so a layout stretches the line along one axis and holds it at one point
 * across. layOutCard uses a horizontal line in the theme line colour to separate a card's header
 * from its content.
 */
#include "QuendaHairline.h"

#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>
#include <QVBoxLayout>

QuendaHairline::QuendaHairline(bool vertical, const QuendaColor &color, QWidget *parent)
    : QWidget(parent)
    , m_vertical(vertical)
    , m_color(color)
{
    // Clicks pass through the line to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    applyPolicy();
}

void QuendaHairline::setVertical(bool vertical)
{
    m_vertical = vertical;
    applyPolicy();
}

void QuendaHairline::setColor(const QuendaColor &color)
{
    m_color = color;
    update();
}

void QuendaHairline::applyPolicy()
{
    if (m_vertical) {
        setMinimumSize(1, 0);
        setMaximumSize(1, QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        setMinimumSize(0, 1);
        setMaximumSize(QWIDGETSIZE_MAX, 1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Makes the enclosing layout re-read the new limits.
    updateGeometry();
}

QSize QuendaHairline::sizeHint() const
{
    return QSize(1, 1);
}

void QuendaHairline::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color.resolved(this));
}

void QuendaHairline::layOutCard(QWidget *card, QWidget *header, QWidget *content, int side, int bottom)
{
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(side, 1, side, bottom);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(new QuendaHairline(false, QuendaTheme::line()));
    if (content)
        column->addWidget(content);
}
