/*
 * Gives a target widget keyboard and accessibility control through the value and move callbacks.
 * An event filter turns the arrow keys into moves and repaints on focus changes. An accessibility
 * factory, installed once per process, presents any widget that has such an object as a direct
 * child as a slider.
 */
#include "QuendaResizeKeyboard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QWidget>

#include <cmath>
#include <mutex>

namespace {
class AdjustableAccessible : public QAccessibleWidget
{
public:
    AdjustableAccessible(QWidget *widget, QuendaResizeKeyboard *keyboard)
        : QAccessibleWidget(widget, QAccessible::Slider)
        , m_keyboard(keyboard)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return m_keyboard->label();
        if (t == QAccessible::Value)
            return QuendaResizeKeyboard::valueText(m_keyboard->value());
        return QAccessibleWidget::text(t);
    }

    // One element: the handle's own drawing has no parts to read.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }

    void doAction(const QString &actionName) override
    {
        // Any action name other than the increase one moves down.
        m_keyboard->move(actionName == increaseAction() ? QuendaResizeKeyboard::step : -QuendaResizeKeyboard::step);
    }

private:
    QuendaResizeKeyboard *m_keyboard;
};

QAccessibleInterface *adjustableFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // Objects of other kinds get nullptr, leaving them to other factories.
    if (!widget)
        return nullptr;
    auto *keyboard = widget->findChild<QuendaResizeKeyboard *>(QString(), Qt::FindDirectChildrenOnly);
    return keyboard ? new AdjustableAccessible(widget, keyboard) : nullptr;
}
} // namespace

QuendaResizeKeyboard::QuendaResizeKeyboard(QWidget *target, const QString &label, std::function<double()> value,
                                           std::function<void(double)> move)
    : QObject(target)
    , m_label(label)
    , m_value(std::move(value))
    , m_move(std::move(move))
{
    static std::once_flag installed;
    // call_once keeps further handles from installing the factory again.
    std::call_once(installed, [] { QAccessible::installFactory(adjustableFactory); });
    // Tab reaches the target; a click does not focus it.
    target->setFocusPolicy(Qt::TabFocus);
    target->setAttribute(Qt::WA_MacShowFocusRect, false);
    target->installEventFilter(this);
}

// E.g. 250.5 reads as 251 and -0.5 as -1.
QString QuendaResizeKeyboard::valueText(double width)
{
    // std::round rounds halves away from zero.
    return QString::number(static_cast<long long>(std::round(width)));
}

bool QuendaResizeKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            m_move(key == Qt::Key_Right ? step : -step);
            // Consumed, so the target does not also see the arrow key; other keys pass on.
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    // Repaints so the target's focus-dependent drawing follows the change.
    case QEvent::FocusOut: static_cast<QWidget *>(watched)->update(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
