/*
 * Lets Enter and Return press a button; the buttons call it first from keyPressEvent.
 */
#include "QuendaEnterKey.h"

#include <QAbstractButton>
#include <QKeyEvent>

bool quendaPressOnEnter(QAbstractButton *button, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Accepted even when the button is disabled or the key repeats, so holding the key clicks once
    // and the event does not reach the parent.
    event->accept();
    if (!event->isAutoRepeat() && button->isEnabled())
        button->click();
    return true;
}
