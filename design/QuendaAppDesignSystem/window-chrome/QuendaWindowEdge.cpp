/*
 * Draws a 1-point outline over the whole parent window in controlBorder. follow() resizes it to
 * the window, hides it while the window is maximised or full screen, and raises it above its
 * siblings.
 */
#include "QuendaWindowEdge.h"

#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>

QuendaWindowEdge::QuendaWindowEdge(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("quendaWindowEdge"));
    // Clicks pass through to the widgets beneath the outline.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    follow();
}

void QuendaWindowEdge::follow()
{
    QWidget *window = parentWidget();
    setGeometry(window->rect());
    setVisible(!window->isMaximized() && !window->isFullScreen());
    raise();
}

void QuendaWindowEdge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QuendaTheme::controlBorder().resolved(this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
