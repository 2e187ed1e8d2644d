/*
 * Provides the base for popup lists of choices that open over their anchor's window. The panel is
 * created as a Qt::Popup child of the anchor and deletes itself when closed. Subclasses place it
 * through `anchorOnScreen` and `roomInWindow`, then call `showAt`. Each choice they register with
 * `addKeyboardChoice` is filtered, so Up, Down and Escape work whichever choice holds the focus.
 * `paintEvent` draws the panel fill and a square outline.
 */
#include "PopoverPanel.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/tokens/QuendaSpacing.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace pagrex {

PopoverPanel::PopoverPanel(QWidget *anchor)
    : QWidget(anchor, Qt::Popup | Qt::FramelessWindowHint)
    , m_anchor(anchor)
{
    // Each opening builds a new panel. Closing it, whether with Escape or a click outside, frees
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
}

QRect PopoverPanel::anchorOnScreen() const
{
    // Global coordinates, because a Qt::Popup is a top-level window and is positioned in screen
    // space.
    return QRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
}

QRect PopoverPanel::roomInWindow() const
{
    const QWidget *window = m_anchor->window();
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size())
        .adjusted(QuendaSpacing::large, QuendaSpacing::large, -QuendaSpacing::large, -QuendaSpacing::large);
}

void PopoverPanel::showAt(int x, int y, QWidget *focused)
{
    const QRect area = roomInWindow();
    // Example: with room from 100 to 599 and a 200-wide panel, x is clamped to 100..400. The outer
    // max keeps the upper bound from falling below the left edge when the panel is wider than the
    // room, in which case the panel sits at the left.
    move(std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - width())), y);
    // Read before show(), because showing the popup changes which widget holds the focus.
    const Qt::FocusReason reason = quendaHandOnFocusReason();
    show();
    if (focused)
        focused->setFocus(reason);
}

void PopoverPanel::addKeyboardChoice(QWidget *choice)
{
    choice->installEventFilter(this);
    m_choices << choice;
}

bool PopoverPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // A watched widget that is not a choice gives -1. Down then lands on the first choice, and Up
    // also lands on the first choice after clamping.
    const qsizetype index = m_choices.indexOf(static_cast<QWidget *>(watched));
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // Clamped and not wrapped: Up on the first choice and Down on the last choice leave the focus
    // where it is.
    const qsizetype next = std::clamp<qsizetype>(index + (key == Qt::Key_Down ? 1 : -1), 0, m_choices.size() - 1);
    m_choices.at(next)->setFocus(Qt::TabFocusReason);
    return true;
}

void PopoverPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Filled without antialiasing or rounding, to match the square-cornered outline below.
    painter.fillRect(rect(), QuendaTheme::panel().resolved(this));
    // A top-level window has square corners on a desktop without a compositor: so has the outline.
    QuendaControlBorder::strokeInside(painter, QuendaShape::rounded(rect(), 0), QuendaTheme::line().resolved(this),
                                      1.0);
}

} // namespace pagrex
