#pragma once

#include <Qt>

class QWidget;

// Gives a control the focus ring: a 2-point `information` line 3 points outside it, shown
// while the control has focus that the keyboard gave it (Tab, a shortcut, or the program);
// focus that a click gave shows no ring.
void quendaFocusRing(QWidget *control);

// Gives the focus ring to every control under `root` that takes focus from the keyboard and has
// none yet. Text fields are left out: they draw their own focus outline.
void quendaFocusRings(QWidget *root);

// The reason to give when a control hands the focus on (a page's first control when the page
// opens, a popup's current choice): the new control is ringed only if the focus now is, that
// is if the keyboard moved it. Ask before the change that moves the focus away.
Qt::FocusReason quendaHandOnFocusReason();
