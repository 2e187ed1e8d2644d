#pragma once

class QWidget;

// How a pipeline strip reads to assistive technology: the strip as a tab list containing
// its tabs; each tab as a page tab named by its title, selectable, selected while it is the
// selected tab, and selected by its default action.
class QuendaPipelineAccessibility
{
public:
    QuendaPipelineAccessibility() = delete;

    static void install();
    // Announces that a tab's selected state changed.
    static void notifySelection(QWidget *tab);
};
