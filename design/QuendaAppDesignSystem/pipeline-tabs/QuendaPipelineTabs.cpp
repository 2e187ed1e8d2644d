/*
 * Keeps one tab item widget per tab id and lays them out in the order of the tab list. setTabs()
 * reuses items by id, builds missing ones with makeItem() and retires the rest. Each item's
 * signals are wired to lambdas that capture its id, so selection, closing, keyboard navigation and
 * drag reordering all come back here keyed by id. The selection and the reorderable flag live here
 * and are pushed to the items, so items made later pick them up in setTabs(). m_draggedID is set
 * when a drag starts and cleared on drop or drag end; while it is set, entering another tab emits
 * moveRequested().
 */
#include "QuendaPipelineTabs.h"

#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineTabItem.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineAccessibility.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTabsLayout.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>

#include <algorithm>
#include <utility>

// The layout exists before setTabs() runs, because setTabs() adds the items to it; m_selection is
// set first so the first items get their selected state.
QuendaPipelineTabs::QuendaPipelineTabs(const QList<QuendaPipelineTab> &tabs, const QString &selection, QWidget *parent)
    : QWidget(parent)
    , m_selection(selection)
    , m_layout(new QuendaPipelineTabsLayout(spacing, this))
{
    QuendaPipelineAccessibility::install();
    setAccessibleName(QStringLiteral("Pipeline sections"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The same height the layout gives each tab, so the row fills the widget exactly.
    setFixedHeight(QuendaMetrics::pipelineTabHeight);
    setTabs(tabs);
}

// Null for an id that is not listed, and also for an item already destroyed, since the map holds
// QPointer.
QuendaPipelineTabItem *QuendaPipelineTabs::item(const QString &id) const
{
    return m_items.value(id);
}

QuendaPipelineTabItem *QuendaPipelineTabs::makeItem(const QuendaPipelineTab &tab)
{
    auto *item = new QuendaPipelineTabItem(tab);
    const QString id = tab.id;
    item->setObjectName(QStringLiteral("quendaTab-") + id);
    // The id is captured by value; setTabs() reuses an item only for the same id, so these lambdas
    // stay correct after the item's tab data changes.
    connect(item, &QuendaPipelineTabItem::selectRequested, this, [this, id] { setSelection(id); });
    connect(item, &QuendaPipelineTabItem::closeRequested, this, [this, id] { emit closeRequested(id); });
    connect(item, &QuendaPipelineTabItem::navigationRequested, this,
            [this, id](QuendaPipelineNavigation key) { moveFocus(id, key); });
    connect(item, &QuendaPipelineTabItem::dragStarted, this, [this, id] { m_draggedID = id; });
    connect(item, &QuendaPipelineTabItem::dragEntered, this, [this, id] {
        // Entering the source tab itself asks for nothing; dragging A over B emits
        // moveRequested(A, B), and the owner's setTabs() reorders the items while keeping A's
        // widget.
        if (m_draggedID && *m_draggedID != id)
            emit moveRequested(*m_draggedID, id);
    });
    connect(item, &QuendaPipelineTabItem::dropped, this, [this] { m_draggedID.reset(); });
    // A drag that ends outside the strip leaves no tab marked as dragged.
    connect(item, &QuendaPipelineTabItem::dragEnded, this, [this] { m_draggedID.reset(); });
    return item;
}

void QuendaPipelineTabs::setTabs(const QList<QuendaPipelineTab> &tabs)
{
    m_tabs = tabs;
    QHash<QString, QPointer<QuendaPipelineTabItem>> kept;
    for (int i = 0; i < tabs.size(); ++i) {
        const QuendaPipelineTab &tab = tabs.at(i);
        // take() removes the entry, so what is left in m_items after the loop are the items whose
        // ids were not listed this time.
        QuendaPipelineTabItem *item = m_items.take(tab.id);
        if (item) {
            item->setTab(tab);
        } else {
            item = makeItem(tab);
            m_layout->addWidget(item);
        }
        // Putting each item at index i in turn builds the order of the list; new items are
        // appended first and then moved. Example: going from [A, B] to [B, A] moves B to 0, which
        // leaves A at 1.
        m_layout->moveWidget(item, i);
        item->setSelected(tab.id == m_selection);
        // New items get the current flag here; setReorderable() only reaches items that already
        // exist.
        item->setReorderable(m_reorderable);
        kept.insert(tab.id, item);
    }
    // m_items now holds only listed items, and removed holds the leftovers.
    const QHash<QString, QPointer<QuendaPipelineTabItem>> removed = std::exchange(m_items, kept);
    // A removed tab that held the focus (closed with Delete) hands it to the selected tab,
    // before hiding would pass it on to whatever control comes next in the window.
    const bool focusRemoved =
        std::any_of(removed.cbegin(), removed.cend(),
                    [](const QPointer<QuendaPipelineTabItem> &gone) { return gone && gone->hasFocus(); });
    // item() reads the new m_items, so the focus only goes to a selected tab that is still listed.
    if (QuendaPipelineTabItem *selected = item(m_selection); focusRemoved && selected)
        selected->setFocus(quendaHandOnFocusReason());
    // A removed tab may be the source of a drag in progress: let the drag finish first.
    for (const QPointer<QuendaPipelineTabItem> &gone : removed) {
        // A null pointer means the item was already destroyed.
        if (gone) {
            // Taken out of the layout first, so setGeometry() no longer positions it.
            m_layout->removeWidget(gone);
            gone->hide();
            gone->deleteLater();
        }
    }
    // The natural width of the row changes with the tabs.
    updateGeometry();
}

void QuendaPipelineTabs::setSelection(const QString &selection)
{
    // Without this guard, selectionChanged would also fire for an unchanged value, for example
    // Home on the first tab.
    if (selection == m_selection)
        return;
    m_selection = selection;
    // Every item is rewritten, so at most one is selected, and none when the id is not listed.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (*it)
            (*it)->setSelected(it.key() == selection);
    }
    // Emitted after the items are updated, so listeners see a consistent strip.
    emit selectionChanged(selection);
}

void QuendaPipelineTabs::setReorderable(bool reorderable)
{
    // Stored so that items created later by setTabs() take the same setting.
    m_reorderable = reorderable;
    for (const QPointer<QuendaPipelineTabItem> &item : std::as_const(m_items)) {
        if (item)
            item->setReorderable(reorderable);
    }
}

void QuendaPipelineTabs::moveFocus(const QString &id, QuendaPipelineNavigation key)
{
    // The position comes from m_tabs, which holds the list order; the hash's iteration order is
    // unspecified.
    const auto index =
        std::find_if(m_tabs.cbegin(), m_tabs.cend(), [&id](const QuendaPipelineTab &tab) { return tab.id == id; });
    if (index == m_tabs.cend())
        return;
    // When target() gives no index, neither the selection nor the focus changes.
    const auto target = QuendaPipelineNavigations::target(key, int(index - m_tabs.cbegin()), int(m_tabs.size()));
    if (!target)
        return;
    const QString targetID = m_tabs.at(*target).id;
    // Selecting before focusing keeps the focused tab and the selected tab the same.
    setSelection(targetID);
    if (QuendaPipelineTabItem *focused = item(targetID))
        focused->setFocus(Qt::TabFocusReason);
}
