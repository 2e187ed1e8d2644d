/*
 * Builds the accessible tree for the queue list through a Qt accessibility factory. The list
 * reports as its children the JobRow widgets visible in its viewport, and the index of each child
 * is its position in rowsInView(). Each row names the QueueList as its parent by walking up its
 * widget ancestors, so the tree skips the viewport. A row reports itself selected when it is
 * current, and focused only while the list also has the focus. The page progress bar adds a
 * read-only value interface over its value and total. install() registers the factory once per
 * process.
 */
#include "QueueAccessibility.h"

#include "JobRow.h"
#include "PageProgressBar.h"
#include "QueueList.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <mutex>

namespace pagrex {

namespace {

// The list's items are its rows in view, in order, not the viewport and scroll bars that
// hold them.
class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(QueueList *list)
        : QAccessibleWidget(list, QAccessible::List)
    {}

    // Asked anew on every call, so childCount, child and indexOfChild all see the same pool rows
    // at the moment of the query, however the list has scrolled.
    QList<JobRow *> rows() const { return static_cast<QueueList *>(widget())->rowsInView(); }

    int childCount() const override { return int(rows().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<JobRow *> shown = rows();
        // An index outside the rows in view, or any index while none are shown, gives null.
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A child that is not a JobRow casts to null, and indexOf then finds nothing; either way
        // the answer is -1.
        return child ? int(rows().indexOf(qobject_cast<JobRow *>(child->object()))) : -1;
    }
};

class RowAccessible : public QAccessibleWidget
{
public:
    explicit RowAccessible(JobRow *row)
        : QAccessibleWidget(row, QAccessible::ListItem)
    {}

    JobRow *row() const { return static_cast<JobRow *>(widget()); }

    QAccessibleInterface *parent() const override
    {
        // A row's widget parent is the viewport, so the walk climbs past it to the list. This
        // keeps parent() in step with the children that ListAccessible reports.
        for (QWidget *ancestor = widget()->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            if (qobject_cast<QueueList *>(ancestor))
                return QAccessible::queryAccessibleInterface(ancestor);
        }
        // Used when no QueueList lies above the row.
        return QAccessibleWidget::parent();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QAccessibleInterface *list = parent();
        const bool listFocused = list && list->state().focused;
        s.selectable = true;
        s.focusable = true;
        s.selected = row()->isCurrent();
        // Only the current row claims the focus, and only while the list holds it; the list keeps
        // the keyboard focus itself, not the row.
        s.focused = row()->isCurrent() && listFocused;
        return s;
    }
};

class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ProgressAccessible(PageProgressBar *bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    {}

    PageProgressBar *bar() const { return static_cast<PageProgressBar *>(widget()); }

    // Without this override, clients asking for the value interface would get none, and the bar
    // would read as a bare widget.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar()->value(); }
    // Progress is shown, never set.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return bar()->total(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

// Matching uses qobject_cast, so subclasses match as well and the class-name argument goes unused.
// Any other object gets null, which leaves it to other factories or Qt's default interfaces.
QAccessibleInterface *queueFactory(const QString &, QObject *object)
{
    if (auto *list = qobject_cast<QueueList *>(object))
        return new ListAccessible(list);
    if (auto *row = qobject_cast<JobRow *>(object))
        return new RowAccessible(row);
    if (auto *bar = qobject_cast<PageProgressBar *>(object))
        return new ProgressAccessible(bar);
    return nullptr;
}

} // namespace

void QueueAccessibility::install()
{
    // Every QueueList constructor calls install(); the function-local once_flag makes sure the
    // factory is registered only once, even across threads.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(queueFactory); });
}

} // namespace pagrex
