#pragma once

#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarDoubleClick.h>

class QWidget;

// What the standard buttons and the title-bar double click do to a top-level window.
class QuendaWindowActions
{
public:
    QuendaWindowActions() = delete;

    // Maximises the window, or returns a maximised one to its normal size.
    static void zoom(QWidget *window);
    static void minimize(QWidget *window);
    // Sets the window's frame to its screen's work area (nothing without a screen).
    static void fill(QWidget *window);
    static void perform(QuendaTitleBarDoubleClick action, QWidget *window);
};
