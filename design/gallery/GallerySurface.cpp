#include "GallerySurface.h"

#include <QPainter>

// Fills the whole widget with its colour token, resolved for this widget.
void GallerySurface::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color.resolved(this));
}
