/*
 * Draws a transparent, click-through overlay over or under a target widget. It installs itself as
 * the target's event filter and re-places itself on every geometry, parent, visibility or stacking
 * change. It repaints on enabled and focus changes, and on any application focus move. follow()
 * makes the overlay a sibling of the target: it is parented to the target's parent and sized to
 * the target's geometry grown by the outset on all four sides. paintEvent hands the supplied
 * painter callback the target's rectangle in overlay coordinates. The overlay is deleted soon
 * after the target is destroyed.
 */
#include "QuendaDecoration.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

QuendaDecoration::QuendaDecoration(QWidget *target, int outset, Layer layer, Painter paint)
    : QWidget(nullptr)
    , m_target(target)
    , m_outset(outset)
    , m_layer(layer)
    , m_paint(std::move(paint))
{
    // Clicks and hover go to whatever lies underneath, so the overlay never steals input from the
    // target or its neighbours.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    // Focus moves between any two widgets may change what a decoration shows.
    connect(qApp, &QApplication::focusChanged, this, qOverload<>(&QWidget::update));
    // The target's parent owns the overlay, so ownership alone would let it outlive the target;
    // deleteLater ties its lifetime to the target instead.
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

bool QuendaDecoration::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        case QEvent::EnabledChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            update();
            break;
        default:
            break;
        }
    }
    // The base implementation returns false, so the target still receives every event the overlay
    // watches.
    return QWidget::eventFilter(watched, event);
}

void QuendaDecoration::follow()
{
    QWidget *parent = m_target->parentWidget();
    if (parentWidget() != parent) {
        // Without a parent the decoration would become a window of its own: it waits hidden.
        setParent(parent);
        // The input transparency is set again after reparenting, so the overlay still lets clicks
        // through under its new parent.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (!parent) {
        hide();
        return;
    }
    // Example: a target at (10,20) sized 100x30 with outset 3 gives an overlay at (7,17) sized
    // 106x36.
    setGeometry(m_target->geometry().adjusted(-m_outset, -m_outset, m_outset, m_outset));
    if (m_layer == Layer::above)
        raise();
    else
        stackUnder(m_target);
    // setParent() leaves a widget hidden, so visibility is restored from the target's own state
    // relative to the shared parent.
    setVisible(m_target->isVisibleTo(parent));
    update();
}

void QuendaDecoration::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rectangle is the target's bounds inside the overlay: with outset 3 and a 100x30 target
    // it is (3,3,100,30).
    m_paint(painter, QRectF(m_outset, m_outset, m_target->width(), m_target->height()));
}
