#include "PopoverPanel.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace pagrex {

PopoverPanel::PopoverPanel(QWidget *anchor)
    : QWidget(anchor, Qt::Popup | Qt::FramelessWindowHint)
    , m_anchor(anchor)
{
    setAttribute(Qt::WA_DeleteOnClose);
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
    const qsizetype index = m_choices.indexOf(static_cast<QWidget *>(watched));
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const qsizetype next = std::clamp<qsizetype>(index + (key == Qt::Key_Down ? 1 : -1), 0, m_choices.size() - 1);
    m_choices.at(next)->setFocus(Qt::TabFocusReason);
    return true;
}

void PopoverPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QuendaTheme::panel().resolved(this));
    // A top-level window has square corners on a desktop without a compositor: so has the outline.
    QuendaControlBorder::strokeInside(painter, QuendaShape::rounded(rect(), 0), QuendaTheme::line().resolved(this),
                                      1.0);
}

} // namespace pagrex
