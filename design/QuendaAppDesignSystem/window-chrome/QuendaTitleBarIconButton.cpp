/*
 * A fixed-size rounded button whose content is any icon widget, placed in a centred 19 by 19
 * frame. Painting and the foreground colour are handled by the QuendaTitleBarIconButtonStyle held
 * in m_style, whose pressed flag the button sets. The label serves as both tooltip and accessible
 * name, and the accessible selected state follows pressed.
 */
#include "QuendaTitleBarIconButton.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>

#include <QHBoxLayout>
#include <QPainter>

namespace {
constexpr int iconFrame = 19;
}

QuendaTitleBarIconButton::QuendaTitleBarIconButton(const QString &label, QWidget *icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    // Tab focus only, so a mouse click does not move focus to the button.
    setFocusPolicy(Qt::TabFocus);
    // Repainted as the pointer enters and leaves, for the hover look.
    setAttribute(Qt::WA_Hover);
    setFixedSize(QuendaMetrics::iconButtonWidth, QuendaMetrics::controlHeight);
    // The frame is created without a parent; adding it to this button's layout reparents it.
    // Adding icon to frameLayout reparents icon into the frame, which is how the button takes
    // ownership of it.
    auto *frame = new QWidget;
    frame->setFixedSize(iconFrame, iconFrame);
    // Lets presses over the icon reach the button, so they count as clicks.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(icon, 0, Qt::AlignCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame, 0, Qt::AlignCenter);
    // Reports the button as not selected until setPressed changes that.
    QuendaAccessibility::setSelected(this, false);
    setLabel(label);
}

void QuendaTitleBarIconButton::setLabel(const QString &label)
{
    m_label = label;
    setToolTip(label);
    setAccessibleName(label);
}

void QuendaTitleBarIconButton::setPressed(bool pressed)
{
    m_style.pressed = pressed;
    QuendaAccessibility::setSelected(this, pressed);
    // The style reads pressed while painting, so the repaint shows the new fill.
    update();
}

QuendaColor QuendaTitleBarIconButton::foregroundColor() const
{
    // Disabled gives muted, pressed gives white, and any other state gives text.
    return m_style.foreground(isEnabled());
}

QSize QuendaTitleBarIconButton::sizeHint() const
{
    return QSize(QuendaMetrics::iconButtonWidth, QuendaMetrics::controlHeight);
}

void QuendaTitleBarIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_style.paint(painter, *this);
}

bool QuendaTitleBarIconButton::hitButton(const QPoint &pos) const
{
    // Only points inside the rounded shape count, so a click in a corner outside the radius-7
    // curve does not press the button.
    return QuendaShape::rounded(rect(), QuendaMetrics::controlRadius).path().contains(pos);
}
