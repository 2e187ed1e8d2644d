/*
 * Attaches a focus-ring overlay above a control. The overlay draws nothing unless the control has
 * focus. When it does, it strokes a rounded ring that fills the whole overlay. Each call adds
 * another overlay.
 */
#include "QuendaFocusRing.h"

#include "QuendaControlBorder.h"
#include "QuendaDecoration.h"
#include "QuendaMetrics.h"
#include "QuendaTheme.h"

#include <QWidget>

void quendaFocusRing(QWidget *control)
{
    constexpr int outset = QuendaMetrics::focusRingOutset;
    new QuendaDecoration(control, QMargins(outset, outset, outset, outset), QuendaDecoration::Layer::above,
                         [control](QPainter &painter, const QRectF &target) {
                             if (!control->hasFocus())
                                 return;
                             // Growing the target rectangle by the outset gives back the overlay's
                             // full bounds. Adding the outset to the control radius keeps the
                             // ring's corners concentric with the control's own.
                             const QRectF ring = target.adjusted(-outset, -outset, outset, outset);
                             QuendaControlBorder::strokeInside(
                                 painter, QuendaShape::rounded(ring, QuendaMetrics::controlRadius + outset),
                                 QuendaTheme::information().resolved(control), QuendaMetrics::focusRingWidth);
                         });
}
