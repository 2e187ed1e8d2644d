#pragma once

#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineNavigation.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTab.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QuendaPipelineTabItem;
class QuendaPipelineTabsLayout;

// A row of tabs, 34 points high, for the sections of a multi-step workflow. Exactly one tab,
// the selected one, takes keyboard focus: the left and right arrows (wrapping), Home and End
// move the selection and the focus; Delete or Backspace asks to close a closable tab. When
// reorderable, dragging a tab over another asks to move it there at once, so the owner can
// reorder live. The owner holds the tab list: it answers closeRequested() and
// moveRequested() by passing the changed list to setTabs().
class QuendaPipelineTabs : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString selection READ selection WRITE setSelection NOTIFY selectionChanged)

public:
    static constexpr qreal spacing = 2;

    QuendaPipelineTabs(const QList<QuendaPipelineTab> &tabs, const QString &selection, QWidget *parent = nullptr);

    QList<QuendaPipelineTab> tabs() const { return m_tabs; }
    // Keeps the widgets of tabs that stay (a drag in progress keeps its source).
    void setTabs(const QList<QuendaPipelineTab> &tabs);
    QString selection() const { return m_selection; }
    void setSelection(const QString &selection);
    bool isReorderable() const { return m_reorderable; }
    void setReorderable(bool reorderable);

    // The id of the tab being dragged, while a drag is under way.
    std::optional<QString> draggedID() const { return m_draggedID; }
    QuendaPipelineTabItem *item(const QString &id) const;

    // Selects and focuses the tab `key` leads to from the tab `id`.
    void moveFocus(const QString &id, QuendaPipelineNavigation key);

signals:
    void selectionChanged(const QString &selection);
    void closeRequested(const QString &id);
    // Asks the owner to move the tab `draggedID` to where the tab `targetID` is.
    void moveRequested(const QString &draggedID, const QString &targetID);

private:
    QuendaPipelineTabItem *makeItem(const QuendaPipelineTab &tab);

    QList<QuendaPipelineTab> m_tabs;
    QString m_selection;
    bool m_reorderable = false;
    std::optional<QString> m_draggedID;
    QHash<QString, QPointer<QuendaPipelineTabItem>> m_items;
    QuendaPipelineTabsLayout *m_layout;
};
