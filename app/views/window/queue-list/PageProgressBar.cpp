/*
 * Holds a page value and total, paints them as a capsule track with a filled capsule over it, and
 * reports value changes to assistive technology. `setProgress` ignores unchanged input, so
 * repaints and events happen only on a change.
 */
#include "PageProgressBar.h"

#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QPainter>

#include <algorithm>

namespace pagrex {

namespace {

constexpr int barHeight = 6;
constexpr qreal trackHeight = 4;

} // namespace

PageProgressBar::PageProgressBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PageProgressBar::setProgress(int value, int total)
{
    if (value == m_value && total == m_total)
        return;
    m_value = value;
    m_total = total;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
}

double PageProgressBar::fraction() const
{
    // For example, 3 of 12 gives 0.25, and 15 of 12 is clamped to 1. A total of zero or less gives
    // 0, without dividing.
    return m_total > 0 ? std::clamp(double(m_value) / m_total, 0.0, 1.0) : 0.0;
}

QSize PageProgressBar::sizeHint() const
{
    return {100, barHeight};
}

void PageProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 4-pixel track is centred vertically in the 6-pixel widget, so its top is at 1.
    const QRectF track(0, (height() - trackHeight) / 2, width(), trackHeight);
    painter.fillPath(QuendaShape::capsule(track).path(), QuendaTheme::line().resolved(this));
    const double done = fraction();
    // Nothing is filled at zero; otherwise the minimum width below would still draw a dot.
    if (done <= 0)
        return;
    // The filled part never gets narrower than its rounded ends.
    const QRectF fill(track.left(), track.top(), std::max(trackHeight, track.width() * done), trackHeight);
    painter.fillPath(QuendaShape::capsule(fill).path(), QuendaTheme::information().resolved(this));
}

} // namespace pagrex
