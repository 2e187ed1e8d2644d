/*
 * Gives design-system widgets an accessibility interface that reports traits kept as dynamic
 * properties on the widget. Those traits are a selected flag and an explicit role. install()
 * registers a factory once. The factory builds a TraitAccessible for any QuendaText and for any
 * widget carrying either property; every other widget is left to Qt. Because Qt caches interfaces,
 * mark() drops a cached non-trait interface when a widget gains its first trait. TraitAccessible
 * reads the properties live on each query, so later changes to a trait need no new interface.
 * setSelected also posts a state-change event while assistive technology is active.
 */
#include "QuendaAccessibility.h"

#include <QuendaAppDesignSystem/text/QuendaText.h>

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>

#include <mutex>

namespace {
const char *const selectedProperty = "quendaSelected";
const char *const roleProperty = "quendaRole";

// An explicit role wins over inference. Otherwise buttons read as Button, QuendaText as
// StaticText, and anything else as Client.
QAccessible::Role inferredRole(QWidget *widget)
{
    if (const QVariant role = widget->property(roleProperty); role.isValid())
        return QAccessible::Role(role.toInt());
    if (qobject_cast<QAbstractButton *>(widget))
        return QAccessible::Button;
    if (qobject_cast<QuendaText *>(widget))
        return QAccessible::StaticText;
    return QAccessible::Client;
}

// Reports the traits next to what Qt's own interface would report.
class TraitAccessible : public QAccessibleWidget
{
public:
    explicit TraitAccessible(QWidget *widget)
        : QAccessibleWidget(widget, inferredRole(widget))
    {
        if (button())
            addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAbstractButton *button() const { return qobject_cast<QAbstractButton *>(widget()); }

    // The role is re-read on each query, so setRole() on a widget whose interface already exists
    // still takes effect.
    QAccessible::Role role() const override { return inferredRole(widget()); }

    // A popup the widget opened is a window of its own, which Qt leaves out of the tree; it is
    // read as the widget's last child instead, where the widget's interface is its parent.
    QWidget *popup() const
    {
        // Only a visible child widget of window type Qt::Popup counts; the first such child found
        // is used.
        for (QObject *child : widget()->children()) {
            auto *window = qobject_cast<QWidget *>(child);
            if (window && window->windowType() == Qt::Popup && window->isVisible())
                return window;
        }
        return nullptr;
    }

    // Example: a widget with 2 children and an open popup reports 3 children, and child(2) is the
    // popup.
    int childCount() const override { return QAccessibleWidget::childCount() + (popup() ? 1 : 0); }

    QAccessibleInterface *child(int index) const override
    {
        if (QWidget *open = popup(); open && index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(open);
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // This mirrors child(): while a popup is open, it always sits at the index one past the
        // widget's real children.
        if (child && child->object() && child->object() == popup())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget still takes priority over the QuendaText's visible
        // text.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto *text = qobject_cast<const QuendaText *>(widget()))
                return text->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const bool selected = widget()->property(selectedProperty).toBool();
        QAbstractButton *b = button();
        const bool checkable = b && b->isCheckable();
        // A checkable button reports the state a toggle has, not a selection as well.
        if (widget()->property(selectedProperty).isValid() && !checkable) {
            s.selectable = true;
            s.selected = selected;
        }
        // Radio buttons and menu items report the selected flag as checked, as the header
        // promises.
        if (role() == QAccessible::RadioButton || role() == QAccessible::MenuItem) {
            s.checkable = true;
            s.checked = selected;
        }
        // This comes after the role case, so a checkable button's real checked state overrides the
        // selected flag.
        if (checkable) {
            s.checkable = true;
            s.checked = b->isChecked();
        }
        if (role() == QAccessible::ButtonMenu) {
            s.expandable = true;
            // The button counts as expanded exactly while its popup is open and visible.
            s.expanded = popup() != nullptr;
            s.hasPopup = true;
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (button())
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        // Performing the press action clicks the button, so it emits clicked just as a real press
        // would.
        if (QAbstractButton *b = button(); b && actionName == pressAction())
            b->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Returning nullptr lets Qt build its own interface for every other object.
QAccessibleInterface *traitFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && (qobject_cast<QuendaText *>(widget) || widget->property(selectedProperty).isValid() ||
                   widget->property(roleProperty).isValid()))
        return new TraitAccessible(widget);
    return nullptr;
}

// Sets a trait; an interface Qt made before the widget carried one is cached, so it is dropped
// and the next query builds one that reports the trait.
void mark(QWidget *widget, const char *property, const QVariant &value)
{
    QuendaAccessibility::install();
    // This is computed before the property is set; a widget that already qualified for the factory
    // needs no cached interface dropped.
    const bool marked = widget->property(selectedProperty).isValid() || widget->property(roleProperty).isValid() ||
                        qobject_cast<QuendaText *>(widget);
    widget->setProperty(property, value);
    if (marked)
        return;
    QAccessibleInterface *existing = QAccessible::queryAccessibleInterface(widget);
    // Only an interface Qt built itself is dropped; a TraitAccessible already reads the new
    // property.
    if (existing && !dynamic_cast<TraitAccessible *>(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}
} // namespace

void QuendaAccessibility::install()
{
    static std::once_flag installed;
    // std::call_once registers the factory exactly once, even when several threads call install()
    // at once.
    std::call_once(installed, [] { QAccessible::installFactory(traitFactory); });
}

void QuendaAccessibility::setSelected(QWidget *widget, bool selected)
{
    // The comparison runs before mark() overwrites the property. An unset property reads as false,
    // so setSelected(false) on a fresh widget records the trait but posts no event.
    const bool changed = widget->property(selectedProperty).toBool() != selected;
    mark(widget, selectedProperty, selected);
    if (changed && QAccessible::isActive()) {
        QAccessible::State state;
        // Both flags are named, because depending on role and checkability the widget reports the
        // change as selected or as checked.
        state.selected = true;
        state.checked = true;
        QAccessibleStateChangeEvent event(widget, state);
        QAccessible::updateAccessibility(&event);
    }
}

bool QuendaAccessibility::isSelected(const QWidget *widget)
{
    return widget->property(selectedProperty).toBool();
}

void QuendaAccessibility::setRole(QWidget *widget, QAccessible::Role role)
{
    // The role is stored as an int, and inferredRole() casts it back.
    mark(widget, roleProperty, int(role));
}

void QuendaAccessibility::notifyNameChanged(QWidget *widget)
{
    // With no assistive technology listening, the event is skipped.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
