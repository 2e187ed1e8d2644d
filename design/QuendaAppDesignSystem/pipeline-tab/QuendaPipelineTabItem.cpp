/*
 * A single tab widget that arranges its icon slot, title, badge and close button in a
 * QuendaTabContents and turns input into signals: presses into selectRequested, arrows, Home and
 * End into navigationRequested, Backspace, Delete and close clicks into closeRequested, and drags
 * into the four reorder signals. setTab pushes a tab's data into the children. Selection and hover
 * changes go through refresh, which sets the title weight and close visibility and then relayouts
 * and repaints. A decoration paints the focus ring just outside the widget, and construction
 * registers the accessibility factory.
 */
#include "QuendaPipelineTabItem.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaDecoration.h>
#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineBadgeView.h>
#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineCloseButton.h>
#include <QuendaAppDesignSystem/pipeline-tab/QuendaTabContents.h>
#include <QuendaAppDesignSystem/pipeline-tab/QuendaTabOutline.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineAccessibility.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace {
constexpr int slotSide = 18;
constexpr int focusOutset = QuendaMetrics::focusRingOutset;
} // namespace

QuendaPipelineTabItem::QuendaPipelineTabItem(const QuendaPipelineTab &tab, QWidget *parent)
    : QWidget(parent)
    , m_contents(new QuendaTabContents(tab.closable, this))
    , m_iconSlot(new QWidget)
    , m_icon(new QuendaSymbolImage(QString(), 15, QSize(slotSide, slotSide), m_iconSlot))
    , m_title(new QuendaText)
    , m_badge(new QuendaPipelineBadgeView(QuendaPipelineBadge::preview()))
    , m_close(new QuendaPipelineCloseButton(tab.title))
{
    setFixedHeight(QuendaMetrics::pipelineTabHeight);
    setAttribute(Qt::WA_Hover);
    m_contents->setContentsMargins(13, 0, 9, 0);
    m_iconSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setElideMode(Qt::ElideRight);
    // Order matters: the layout treats index 1 as the title and the last shown item as the close
    // slot.
    m_contents->addWidget(m_iconSlot);
    m_contents->addWidget(m_title);
    m_contents->addWidget(m_badge);
    m_contents->addWidget(m_close);
    connect(m_close, &QAbstractButton::clicked, this, &QuendaPipelineTabItem::closeRequested);
    // Paints the focus ring only while this tab has focus, in `information`, following the tab
    // outline grown by focusOutset on every side.
    new QuendaDecoration(this, QMargins(focusOutset, focusOutset, focusOutset, focusOutset),
                         QuendaDecoration::Layer::above, [this](QPainter &painter, const QRectF &target) {
                             if (!hasFocus())
                                 return;
                             QPen pen(QuendaTheme::information().resolved(this), QuendaMetrics::focusRingWidth);
                             painter.setPen(pen);
                             painter.setBrush(Qt::NoBrush);
                             painter.drawPath(QuendaTabOutline::path(
                                 target.adjusted(-focusOutset, -focusOutset, focusOutset, focusOutset)));
                         });
    // Each tab calls this; only the first call installs the factory.
    QuendaPipelineAccessibility::install();
    setTab(tab);
}

void QuendaPipelineTabItem::setTab(const QuendaPipelineTab &tab)
{
    m_tab = tab;
    m_icon->setName(tab.systemImage.value_or(QString()));
    // The slot is never hidden, only narrowed to 0, so the title stays at layout index 1 whether
    // or not there is a symbol.
    m_iconSlot->setFixedSize(tab.systemImage ? slotSide : 0, slotSide);
    m_title->setText(tab.title);
    m_badge->setVisible(tab.badge.has_value());
    // A missing badge leaves the hidden view holding its previous badge.
    if (tab.badge)
        m_badge->setBadge(*tab.badge);
    m_close->setVisible(tab.closable);
    m_close->setTabTitle(tab.title);
    // Hidden children leave the layout, so the close slot is last only when present.
    m_contents->setHasClose(tab.closable);
    setAccessibleName(tab.title);
    refresh();
}

void QuendaPipelineTabItem::setSelected(bool selected)
{
    m_selected = selected;
    // Keyboard focus only reaches the selected tab.
    setFocusPolicy(selected ? Qt::TabFocus : Qt::NoFocus);
    // Sent on deselection as well; assistive technology reads the new value from the tab's state.
    QuendaPipelineAccessibility::notifySelection(this);
    refresh();
}

void QuendaPipelineTabItem::setReorderable(bool reorderable)
{
    m_reorderable = reorderable;
    // Drops are accepted only by tabs that can themselves be reordered.
    setAcceptDrops(reorderable);
}

void QuendaPipelineTabItem::refresh()
{
    // The weight change alters the title's width, which is why refresh calls updateGeometry.
    m_title->setFont(QuendaFont::system(13, m_selected ? 600 : 400));
    m_close->setShown(m_selected || underMouse());
    updateGeometry();
    update();
}

QuendaColor QuendaPipelineTabItem::foregroundColor() const
{
    // Matches the hover rule used for the fill and the close button.
    return m_selected || underMouse() ? QuendaTheme::text() : QuendaTheme::muted();
}

void QuendaPipelineTabItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = QuendaTabOutline::path(rect());
    if (m_selected)
        painter.fillPath(outline, QuendaTheme::background().resolved(this));
    else if (underMouse())
        painter.fillPath(outline, QuendaTheme::hover().resolved(this));
    // Unselected tabs draw the same outline at 80% opacity.
    const QuendaColor line = m_selected ? QuendaTheme::line() : QuendaTheme::line().withOpacity(0.8);
    painter.setPen(QPen(line.resolved(this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void QuendaPipelineTabItem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Navigation keys are consumed; the strip decides where they lead.
    case Qt::Key_Left: emit navigationRequested(QuendaPipelineNavigation::left); return;
    case Qt::Key_Right: emit navigationRequested(QuendaPipelineNavigation::right); return;
    case Qt::Key_Home: emit navigationRequested(QuendaPipelineNavigation::home); return;
    case Qt::Key_End: emit navigationRequested(QuendaPipelineNavigation::end); return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Key repeats close too; a tab that cannot close passes the key on.
        if (m_tab.closable) {
            emit closeRequested();
            return;
        }
        break;
    default: break;
    }
    // Unhandled keys, and the delete keys on a tab that cannot close, go to QWidget and on to the
    // parent.
    QWidget::keyPressEvent(event);
}

void QuendaPipelineTabItem::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects and can start a drag.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Selection happens on press, not release; the position is kept to measure the drag threshold.
    m_pressPosition = event->position().toPoint();
    emit selectRequested();
}

void QuendaPipelineTabItem::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_reorderable || !m_pressPosition || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    // With a drag distance of 10, a move of 6 right and 3 down (9) does not start a drag, while 6
    // and 5 (11) does.
    if ((event->position().toPoint() - *m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared first, so one press starts at most one drag.
    m_pressPosition.reset();
    startDrag();
}

void QuendaPipelineTabItem::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressPosition.reset();
    QWidget::mouseReleaseEvent(event);
}

void QuendaPipelineTabItem::startDrag()
{
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    // Other widgets may take the tab's id as plain text.
    mime->setText(m_tab.id);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    emit dragStarted();
    // exec runs until the drop or cancel, so dragEnded follows in either case.
    drag->exec(Qt::MoveAction);
    emit dragEnded();
}

void QuendaPipelineTabItem::enterEvent(QEnterEvent *event)
{
    // The hover look depends on underMouse, so entering and leaving re-run refresh.
    refresh();
    QWidget::enterEvent(event);
}

void QuendaPipelineTabItem::leaveEvent(QEvent *event)
{
    refresh();
    QWidget::leaveEvent(event);
}

void QuendaPipelineTabItem::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying text, as startDrag produces, are taken; others are left ignored.
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    emit dragEntered();
}

void QuendaPipelineTabItem::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void QuendaPipelineTabItem::dropEvent(QDropEvent *event)
{
    // Qt delivers a drop only to a widget that accepted the drag, which here requires text.
    event->acceptProposedAction();
    emit dropped();
}
