/*
 * Installs, once per process, an accessibility factory giving each tab item a PageTab interface
 * and each strip a PageTabList interface; for other objects it returns nullptr. The tab interface
 * takes its name from the tab's title, reports selection from the item and maps its press action
 * to selectRequested, so assistive technology selects through the same path as a click.
 */
#include "QuendaPipelineAccessibility.h"

#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineTabItem.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTabs.h>

#include <QAccessible>
#include <QAccessibleWidget>

#include <mutex>

namespace {
class TabAccessible : public QAccessibleWidget
{
public:
    explicit TabAccessible(QuendaPipelineTabItem *item)
        : QAccessibleWidget(item, QAccessible::PageTab)
    {}

    // The factory creates this only for QuendaPipelineTabItem, so the cast holds.
    QuendaPipelineTabItem *item() const { return static_cast<QuendaPipelineTabItem *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return item()->tab().title;
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = item()->isSelected();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            emit item()->selectRequested();
    }
};

QAccessibleInterface *pipelineFactory(const QString &, QObject *object)
{
    if (auto *item = qobject_cast<QuendaPipelineTabItem *>(object))
        return new TabAccessible(item);
    if (auto *strip = qobject_cast<QuendaPipelineTabs *>(object))
        return new QAccessibleWidget(strip, QAccessible::PageTabList);
    return nullptr;
}
} // namespace

void QuendaPipelineAccessibility::install()
{
    static std::once_flag installed;
    // std::call_once keeps repeated calls from every tab constructor to a single registration.
    std::call_once(installed, [] { QAccessible::installFactory(pipelineFactory); });
}

void QuendaPipelineAccessibility::notifySelection(QWidget *tab)
{
    // No event is built while no assistive technology is listening.
    if (!QAccessible::isActive())
        return;
    QAccessible::State state;
    // The flag marks which state changed, not its new value.
    state.selected = true;
    QAccessibleStateChangeEvent event(tab, state);
    QAccessible::updateAccessibility(&event);
}
