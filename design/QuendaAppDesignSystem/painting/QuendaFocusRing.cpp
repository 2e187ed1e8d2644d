#include "QuendaFocusRing.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaDecoration.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

#include <mutex>

namespace {

constexpr char keyboardFocusProperty[] = "quendaKeyboardFocus";
constexpr char hasRingProperty[] = "quendaHasFocusRing";

// Remembers on the control whether its focus came from the keyboard. Window activation and
// popups hand the focus back to where it was, so they keep what was remembered.
class FocusReasonWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason: break;
            case Qt::MouseFocusReason: watched->setProperty(keyboardFocusProperty, false); break;
            default: watched->setProperty(keyboardFocusProperty, true); break;
            }
        }
        return false;
    }
};

// A press of the mouse anywhere means the pointer is in use: the ring of a control that kept
// the keyboard's focus goes until the keyboard moves it again.
class PointerWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        QWidget *focused = QApplication::focusWidget();
        if (focused && focused->property(keyboardFocusProperty).toBool()) {
            focused->setProperty(keyboardFocusProperty, false);
            // The ring is drawn by a decoration above the control: repaint what lies there.
            focused->window()->update();
        }
        return false;
    }
};

} // namespace

void quendaFocusRing(QWidget *control)
{
    constexpr int outset = QuendaMetrics::focusRingOutset;
    static std::once_flag watching;
    std::call_once(watching, [] { qApp->installEventFilter(new PointerWatcher(qApp)); });
    control->setProperty(hasRingProperty, true);
    control->installEventFilter(new FocusReasonWatcher(control));
    new QuendaDecoration(control, QMargins(outset, outset, outset, outset), QuendaDecoration::Layer::above,
                         [control](QPainter &painter, const QRectF &target) {
                             if (!control->hasFocus() || !control->property(keyboardFocusProperty).toBool())
                                 return;
                             const QRectF ring = target.adjusted(-outset, -outset, outset, outset);
                             QuendaControlBorder::strokeInside(
                                 painter, QuendaShape::rounded(ring, QuendaMetrics::controlRadius + outset),
                                 QuendaTheme::information().resolved(control), QuendaMetrics::focusRingWidth);
                         });
}

void quendaFocusRings(QWidget *root)
{
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<QLineEdit *>(widget) &&
            !widget->property(hasRingProperty).toBool())
            quendaFocusRing(widget);
    }
}

Qt::FocusReason quendaHandOnFocusReason()
{
    const QWidget *focused = QApplication::focusWidget();
    const bool fromKeyboard = !focused || focused->property(keyboardFocusProperty).toBool();
    return fromKeyboard ? Qt::OtherFocusReason : Qt::MouseFocusReason;
}
