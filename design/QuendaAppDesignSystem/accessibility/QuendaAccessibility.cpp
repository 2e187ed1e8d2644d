#include "QuendaAccessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <mutex>

namespace {
const char *const selectedProperty = "quendaSelected";

// Reports the selected state next to what Qt's own interface would report.
class SelectableAccessible : public QAccessibleWidget
{
public:
    explicit SelectableAccessible(QWidget *widget)
        : QAccessibleWidget(widget, qobject_cast<QAbstractButton *>(widget) ? QAccessible::Button : QAccessible::Client)
    {
        if (qobject_cast<QAbstractButton *>(widget))
            addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = widget()->property(selectedProperty).toBool();
        return s;
    }

    QStringList actionNames() const override
    {
        if (qobject_cast<QAbstractButton *>(widget()))
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (auto *button = qobject_cast<QAbstractButton *>(widget()); button && actionName == pressAction())
            button->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *selectableFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->property(selectedProperty).isValid())
        return new SelectableAccessible(widget);
    return nullptr;
}
} // namespace

void QuendaAccessibility::setSelected(QWidget *widget, bool selected)
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(selectableFactory); });
    const bool marked = widget->property(selectedProperty).isValid();
    const bool changed = widget->property(selectedProperty).toBool() != selected;
    widget->setProperty(selectedProperty, selected);
    if (!marked) {
        // An interface Qt made before the widget was marked is cached; drop it so that the
        // next query builds one that reports the selected state.
        QAccessibleInterface *existing = QAccessible::queryAccessibleInterface(widget);
        if (existing && !dynamic_cast<SelectableAccessible *>(existing))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
    if (changed && QAccessible::isActive()) {
        QAccessible::State state;
        state.selected = true;
        QAccessibleStateChangeEvent event(widget, state);
        QAccessible::updateAccessibility(&event);
    }
}

bool QuendaAccessibility::isSelected(const QWidget *widget)
{
    return widget->property(selectedProperty).toBool();
}
