#pragma once

// When a resize handle draws its accent line.
class QuendaResizeFeedback
{
public:
    QuendaResizeFeedback() = delete;

    // Only while dragging: hovering alone shows the resize cursor but no line.
    static bool showsAccent(bool isHovered, bool isDragging);
};
