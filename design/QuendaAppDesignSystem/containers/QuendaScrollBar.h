#pragma once

class QScrollBar;

// Styles a scroll bar for the design system: no arrows and no track, only a thin rounded thumb
// in `controlBorder` (`muted` under the pointer), 10 points across. The thumb keeps
// `endInset` points clear of both ends, so that a bar along the edge of a rounded card stays
// inside its corners. Follows the colour scheme.
void quendaScrollBar(QScrollBar *bar, int endInset);
