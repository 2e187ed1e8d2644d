#include "QuendaTitleBarGestureLayer.h"

#include <QuendaAppDesignSystem/window-chrome/QuendaWindowActions.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

QuendaTitleBarGestureLayer::QuendaTitleBarGestureLayer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quendaTitleBarGestureLayer"));
}

QPoint QuendaTitleBarGestureLayer::windowPoint(const QMouseEvent *event) const
{
    return mapTo(window(), event->position().toPoint());
}

bool QuendaTitleBarGestureLayer::isEmptySpot(QPoint windowPoint) const
{
    const QWidget *top = window();
    if (top->isFullScreen())
        return false;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != top)
        return false;
    if (windowPoint.x() < edgeInset || windowPoint.x() > top->width() - edgeInset || windowPoint.y() <= edgeInset)
        return false;
    const QWidget *hit = top->childAt(windowPoint);
    if (hit != this && !isAncestorOf(hit))
        return false;
    // Controls keep their clicks even when they do not act on them (a disabled button).
    for (const QWidget *w = hit; w && w != this; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractButton *>(w) || w->focusPolicy() != Qt::NoFocus)
            return false;
    }
    return true;
}

void QuendaTitleBarGestureLayer::mousePressEvent(QMouseEvent *event)
{
    m_frameAtSecondPress.reset();
    if (event->button() != Qt::LeftButton || !isEmptySpot(windowPoint(event)))
        return QWidget::mousePressEvent(event);
    m_pressPosition = event->globalPosition().toPoint();
    event->accept();
}

void QuendaTitleBarGestureLayer::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_frameAtSecondPress.reset();
    if (event->button() != Qt::LeftButton || !isEmptySpot(windowPoint(event)))
        return QWidget::mouseDoubleClickEvent(event);
    m_frameAtSecondPress = window()->frameGeometry();
    m_pressPosition = event->globalPosition().toPoint();
    event->accept();
}

void QuendaTitleBarGestureLayer::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressPosition || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    if ((event->globalPosition().toPoint() - *m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    // Moving only once the pointer travels keeps a click and a double click free of the
    // window system's pointer grab. The window system may keep the release to itself.
    m_pressPosition.reset();
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

void QuendaTitleBarGestureLayer::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressPosition.reset();
    if (event->button() != Qt::LeftButton || !m_frameAtSecondPress)
        return QWidget::mouseReleaseEvent(event);
    const QRect frameAtPress = *m_frameAtSecondPress;
    m_frameAtSecondPress.reset();
    event->accept();
    // A second press that dragged the window is a move, not a double click.
    if (window()->frameGeometry() != frameAtPress || !isEmptySpot(windowPoint(event)))
        return;
    QuendaWindowActions::perform(QuendaTitleBarDoubleClicks::current(), window());
}
