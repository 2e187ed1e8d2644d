#pragma once

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineNavigation.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTab.h>

#include <QPoint>
#include <QWidget>

#include <optional>

class QuendaPipelineBadgeView;
class QuendaPipelineCloseButton;
class QuendaSymbolImage;
class QuendaTabContents;
class QuendaText;

// One tab of a pipeline strip, 34 points high: icon slot, title, badge and close button on an
// open-bottomed outline, filled with `background` when selected and `hover` under the
// pointer. It takes keyboard focus only while selected. It reports what the user does and
// leaves every decision to the strip.
class QuendaPipelineTabItem : public QWidget, public QuendaForegroundSource
{
    Q_OBJECT

public:
    explicit QuendaPipelineTabItem(const QuendaPipelineTab &tab, QWidget *parent = nullptr);

    QuendaPipelineTab tab() const { return m_tab; }
    void setTab(const QuendaPipelineTab &tab);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // Whether the tab can be dragged and takes drops of other tabs.
    void setReorderable(bool reorderable);

    QuendaText *titleText() const { return m_title; }
    QuendaPipelineCloseButton *closeButton() const { return m_close; }
    QuendaPipelineBadgeView *badgeView() const { return m_badge; }

    QuendaColor foregroundColor() const override;

signals:
    void selectRequested();
    void closeRequested();
    void navigationRequested(QuendaPipelineNavigation key);
    // Reordering: this tab's drag started and ended; a drag entered this tab; a drop here.
    void dragStarted();
    void dragEnded();
    void dragEntered();
    void dropped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void refresh();
    void startDrag();

    QuendaPipelineTab m_tab;
    bool m_selected = false;
    bool m_reorderable = false;
    std::optional<QPoint> m_pressPosition;
    QuendaTabContents *m_contents;
    QWidget *m_iconSlot;
    QuendaSymbolImage *m_icon;
    QuendaText *m_title;
    QuendaPipelineBadgeView *m_badge;
    QuendaPipelineCloseButton *m_close;
};
