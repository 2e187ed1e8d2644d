/*
 * Paints the widget's whole rect in its one colour token, resolved against this widget each time
 * it paints.
 */
#include "FilledBand.h"

#include <QPainter>

namespace pagrex {

FilledBand::FilledBand(const QuendaColor &fill, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
{}

void FilledBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill.resolved(this));
}

} // namespace pagrex
