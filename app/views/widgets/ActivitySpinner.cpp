/*
 * Draws an eight-spoke busy ring whose solid spoke advances every 100 ms. The timer runs only
 * between show and hide events, and each tick moves m_step on and asks for a repaint.
 */
#include "ActivitySpinner.h"

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>

#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace {
constexpr int spokes = 8;
constexpr int stepMilliseconds = 100;
} // namespace

ActivitySpinner::ActivitySpinner(int size, QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer->setInterval(stepMilliseconds);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
}

void ActivitySpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = QuendaForeground::resolve(this);
    const qreal radius = width() / 2.0;
    const qreal lineWidth = qMax(1.0, width() / 8.0);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < spokes; ++i) {
        // The newest spoke is solid; the ones behind it fade out.
        const int age = (m_step - i + spokes) % spokes;
        QColor color = base;
        color.setAlphaF(float(base.alphaF() * (1.0 - age * 0.8 / spokes)));
        painter.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(i * 360.0 / spokes);
        // Each spoke runs from 45% of the radius out to the edge, pulled in by half the pen width
        // so the round cap stays inside the widget.
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius + lineWidth / 2));
        painter.restore();
    }
}

void ActivitySpinner::showEvent(QShowEvent *event)
{
    m_timer->start();
    QWidget::showEvent(event);
}

void ActivitySpinner::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}
