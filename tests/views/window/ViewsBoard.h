#pragma once

class QWidget;

// The application's small views on one board, in the design system's light or dark scheme
// as set: every Phosphor glyph, the status tags in each tone (one with its spinner, one with a
// long title), and the quality popover's choice rows, selected, under the pointer and with a
// long detail. The window preview's "views" scene.
QWidget *makeViewsBoard();
