#pragma once

#include <QAccessible>

class QWidget;

// The accessibility traits of the design system's widgets, read by the one interface that
// answers for them: a selected item chosen among others (segments, rows, pressed-in icon
// buttons), a role other than the one Qt would infer (a heading, a status, a radio button, a
// group, a button that opens a popup, which it then holds as its child), and the text a
// QuendaText shows as its name.
class QuendaAccessibility
{
public:
    QuendaAccessibility() = delete;

    static void setSelected(QWidget *widget, bool selected);
    static bool isSelected(const QWidget *widget);
    // A radio button reports its selection as checked; a checkable button always reports
    // whether it is checked.
    static void setRole(QWidget *widget, QAccessible::Role role);
    // Makes the design system's interfaces answer for its widgets; cheap after the first call.
    static void install();
    // Tells assistive technology that what `widget` reads as has changed.
    static void notifyNameChanged(QWidget *widget);
};
