#include "QuendaDecoration.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

QuendaDecoration::QuendaDecoration(QWidget *target, QMargins outset, Layer layer, Painter paint)
    : QWidget(nullptr)
    , m_target(target)
    , m_outset(outset)
    , m_layer(layer)
    , m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Focus moves between any two widgets may change what a decoration shows.
    connect(qApp, &QApplication::focusChanged, this, qOverload<>(&QWidget::update));
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    watchChain();
    follow();
}

void QuendaDecoration::watchChain()
{
    for (const QPointer<QWidget> &widget : std::as_const(m_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
    // The target and all its ancestors: any of them moving, resizing or changing parent may
    // move the target or change which ancestor has room for the decoration.
    for (QWidget *w = m_target; w; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.append(w);
        if (w->isWindow())
            break;
    }
}

bool QuendaDecoration::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        watchChain();
        follow();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange: follow(); break;
    case QEvent::EnabledChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (watched == m_target)
            update();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void QuendaDecoration::follow()
{
    if (m_following || !m_target)
        return;
    m_following = true;
    QWidget *host = nullptr;
    QWidget *branch = m_target;
    for (QWidget *p = m_target->parentWidget(); p; branch = p, p = p->parentWidget()) {
        const QRect area = QRect(m_target->mapTo(p, QPoint(0, 0)), m_target->size()) + m_outset;
        if (p->rect().contains(area) || p->isWindow()) {
            host = p;
            break;
        }
    }
    if (parentWidget() != host) {
        // Without a parent the decoration would become a window of its own: it waits hidden.
        setParent(host);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (!host) {
        hide();
        m_following = false;
        return;
    }
    setGeometry(QRect(m_target->mapTo(host, QPoint(0, 0)), m_target->size()) + m_outset);
    if (!isStackedBeside(branch)) {
        stackUnder(branch);
        if (m_layer == Layer::above)
            branch->stackUnder(this);
    }
    setVisible(m_target->isVisibleTo(host));
    update();
    m_following = false;
}

bool QuendaDecoration::isStackedBeside(QWidget *branch) const
{
    // Decorations of one branch share the places next to it in any order. Restacking only
    // when out of place matters: every restacking notifies the siblings, and decorations
    // watching them would follow in turn.
    const QObjectList &siblings = parentWidget()->children();
    const qsizetype own = siblings.indexOf(const_cast<QuendaDecoration *>(this));
    const qsizetype anchor = siblings.indexOf(branch);
    if (own < 0 || anchor < 0 || (m_layer == Layer::above) != (own > anchor))
        return false;
    for (qsizetype i = qMin(own, anchor) + 1; i < qMax(own, anchor); ++i) {
        if (!qobject_cast<QuendaDecoration *>(siblings.at(i)))
            return false;
    }
    return true;
}

void QuendaDecoration::paintEvent(QPaintEvent *)
{
    if (!m_target)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_paint(painter, QRectF(m_outset.left(), m_outset.top(), m_target->width(), m_target->height()));
}
