#pragma once

// The vertical edge of a panel that carries its resize handle. In a left-to-right layout
// `trailing` is the right edge (a panel on the window's left side), `leading` the left edge.
enum class QuendaPanelEdge { leading, trailing };
