#pragma once

class QWidget;

// Puts the controls under `root` into the Tab chain in the order a reader meets them: each
// layout's items in turn, depth first, then the children no layout holds. The first control
// keeps its place in the chain; the others follow it. Call it again when controls are added.
void quendaReadingOrder(QWidget *root);
