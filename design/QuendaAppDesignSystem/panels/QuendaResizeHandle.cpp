/*
 * Dragging, double clicking and the keyboard all end in setPanelWidth, which stores the width and
 * emits panelWidthChanged for the owner. A press records the global pointer position. A drag
 * begins once the pointer has moved one point, and it fixes the clamped width as its start.
 * Release, double click, hiding and destruction clear that state, and the last two also pop the
 * resize cursor pushed on hover.
 */
#include "QuendaResizeHandle.h"

#include <QuendaAppDesignSystem/panels/QuendaResizeFeedback.h>
#include <QuendaAppDesignSystem/panels/QuendaResizeKeyboard.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {
constexpr qreal accentWidth = 2;
}

QuendaResizeHandle::QuendaResizeHandle(double width, const QuendaPanelWidth &policy, QuendaPanelEdge edge,
                                       const QString &accessibilityLabel, const QString &resetHint, QWidget *parent)
    : QWidget(parent)
    , m_width(width)
    , m_policy(policy)
    , m_edge(edge)
{
    setObjectName(QStringLiteral("quendaResizeHandle"));
    setFixedWidth(thickness);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setToolTip(resetHint);
    // The keyboard object becomes this widget's child. It reports the clamped width, so
    // accessibility never reads NaN or a width outside the policy.
    new QuendaResizeKeyboard(
        this, accessibilityLabel, [this] { return m_policy.clamped(m_width); },
        [this](double d) { moveByKeyboard(d); });
}

QuendaResizeHandle::~QuendaResizeHandle()
{
    resetInteraction();
}

void QuendaResizeHandle::setPanelWidth(double width)
{
    // NaN never equals itself, so a NaN width is always replaced.
    if (width == m_width)
        return;
    // Stored before the emit, so a slot that calls back with the same non-NaN width returns here
    // at once.
    m_width = width;
    emit panelWidthChanged(width);
}

bool QuendaResizeHandle::showsAccent() const
{
    // Focus also shows the line; the keyboard filter repaints on focus changes.
    return QuendaResizeFeedback::showsAccent(m_hovering, isDragging()) || hasFocus();
}

QRect QuendaResizeHandle::placement(const QRect &panelGeometry, QuendaPanelEdge edge)
{
    // E.g. a panel at x 100, 240 wide, with a trailing edge: the edge is at 340 and the strip
    // spans 336 to 343.
    const int edgeX = edge == QuendaPanelEdge::trailing ? panelGeometry.x() + panelGeometry.width() : panelGeometry.x();
    return QRect(edgeX - thickness / 2, panelGeometry.y(), thickness, panelGeometry.height());
}

void QuendaResizeHandle::paintEvent(QPaintEvent *)
{
    if (!showsAccent())
        return;
    QPainter(this).fillRect(QRectF((width() - accentWidth) / 2, 0, accentWidth, height()),
                            QuendaTheme::accent().resolved(this));
}

void QuendaResizeHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressGlobal = event->globalPosition();
    event->accept();
}

void QuendaResizeHandle::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without a press on the handle, or with the left button up, are not drags.
    if (!m_pressGlobal || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QPointF translation = event->globalPosition() - *m_pressGlobal;
    // A drag starts once the pointer has moved a point; global coordinates keep the handle's
    // own movement with the panel's edge out of the measurement.
    if (!m_dragStart && qHypot(translation.x(), translation.y()) < 1)
        return;
    if (!m_dragStart) {
        // Clamped so that a NaN or out-of-policy width begins inside the policy: NaN with minimum
        // 200 starts at 200.
        m_dragStart = m_policy.clamped(m_width);
        update();
    }
    // Measured from the start, not step by step: from 300 with maximum 400, +150 gives 400 and
    // then +50 gives 350.
    setPanelWidth(m_policy.resized(*m_dragStart, translation.x(), m_edge));
}

void QuendaResizeHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressGlobal.reset();
    m_dragStart.reset();
    update();
}

void QuendaResizeHandle::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // Ends any press or drag before resetting to the standard width.
    m_pressGlobal.reset();
    m_dragStart.reset();
    setPanelWidth(m_policy.standard());
    update();
}

void QuendaResizeHandle::moveByKeyboard(double delta)
{
    // The right arrow moves the edge to the right, whichever side of the panel it is on.
    setPanelWidth(m_policy.clamped(m_edge == QuendaPanelEdge::trailing ? m_width + delta : m_width - delta));
}

void QuendaResizeHandle::enterEvent(QEnterEvent *event)
{
    updateHover(true);
    QWidget::enterEvent(event);
}

void QuendaResizeHandle::leaveEvent(QEvent *event)
{
    updateHover(false);
    QWidget::leaveEvent(event);
}

void QuendaResizeHandle::hideEvent(QHideEvent *event)
{
    // Drops drag and hover state and pops the cursor, so the cursor does not stay changed after
    // the handle is hidden.
    resetInteraction();
    QWidget::hideEvent(event);
}

void QuendaResizeHandle::updateHover(bool hovering)
{
    m_hovering = hovering;
    update();
    // Each handle pushes the cursor at most once and pops exactly what it pushed.
    if (m_cursorPushed == hovering)
        return;
    m_cursorPushed = hovering;
    if (hovering)
        QGuiApplication::setOverrideCursor(Qt::SizeHorCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QuendaResizeHandle::resetInteraction()
{
    m_pressGlobal.reset();
    m_dragStart.reset();
    m_hovering = false;
    if (m_cursorPushed) {
        m_cursorPushed = false;
        QGuiApplication::restoreOverrideCursor();
    }
}
