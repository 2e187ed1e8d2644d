/*
 * The hover flag is ignored; the result is the dragging flag alone.
 */
#include "QuendaResizeFeedback.h"

bool QuendaResizeFeedback::showsAccent(bool, bool isDragging)
{
    return isDragging;
}
