#pragma once

class QWidget;

// Gives a control the focus ring: a 2-point `information` line 3 points outside it,
// shown while the control has keyboard focus.
void quendaFocusRing(QWidget *control);
