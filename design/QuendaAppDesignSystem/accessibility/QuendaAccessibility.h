#pragma once

class QWidget;

// The accessibility trait of a selected item, for widgets that are chosen among others
// (segments, rows, pressed-in icon buttons).
class QuendaAccessibility
{
public:
    QuendaAccessibility() = delete;

    static void setSelected(QWidget *widget, bool selected);
    static bool isSelected(const QWidget *widget);
};
