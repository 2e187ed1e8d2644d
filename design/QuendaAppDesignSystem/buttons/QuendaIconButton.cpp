/*
 * An icon-only button of fixed size. The content widget, optionally centred in a fixed frame,
 * fills a margin-free layout and ignores the mouse. paintEvent picks fill and border from the
 * pressed, primary, enabled, hovered and down states. iconButtonShape rounds only the corners that
 * suit the group position, for both painting and hitButton. refreshDescriptions turns the label
 * and hint into tooltip and accessibility text, and subclasses can change the name through
 * accessibleLabel.
 */
#include "QuendaIconButton.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/buttons/QuendaEnterKey.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QPainter>

namespace {
QuendaShape iconButtonShape(const QRect &rect, QuendaGroupPosition position)
{
    constexpr qreal r = QuendaMetrics::controlRadius;
    // For example, three buttons set to leading, middle and trailing keep round corners only at
    // the outer ends of the group.
    QuendaCornerRadii radii;
    switch (position) {
    case QuendaGroupPosition::alone: radii = {r, r, r, r}; break;
    case QuendaGroupPosition::leading: radii = {r, 0, 0, r}; break;
    case QuendaGroupPosition::middle: radii = {0, 0, 0, 0}; break;
    case QuendaGroupPosition::trailing: radii = {0, r, r, 0}; break;
    }
    return {rect, radii, true};
}
} // namespace

QuendaIconButton::QuendaIconButton(const QString &label, QWidget *icon, QWidget *parent)
    : QuendaIconButton(label, icon, QSize(19, 19), parent)
{}

QuendaIconButton::QuendaIconButton(const QString &label, QWidget *content, QSize contentFrame, QWidget *parent)
    : QAbstractButton(parent)
    , m_label(label)
    , m_icon(content)
{
    setFocusPolicy(Qt::TabFocus);
    // Repainted as the pointer enters and leaves, for the hover border.
    setAttribute(Qt::WA_Hover);
    setFixedSize(QuendaMetrics::iconButtonWidth, QuendaMetrics::controlHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *shown = content;
    // An invalid size such as QSize(), which is -1 by -1, skips the frame and puts the content in
    // directly.
    if (contentFrame.isValid()) {
        shown = new QWidget;
        shown->setFixedSize(contentFrame);
        auto *frameLayout = new QHBoxLayout(shown);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->addWidget(content, 0, Qt::AlignCenter);
    }
    // Transparent to the mouse so that every click on the content reaches the button.
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(shown, 0, Qt::AlignCenter);
    // Publishes an unselected state from the start; setPressed keeps it in step afterwards.
    QuendaAccessibility::setSelected(this, false);
    // accessibleLabel is virtual, but the base version runs during this constructor, so a
    // subclass's override takes effect only once refreshDescriptions runs again.
    refreshDescriptions();
}

void QuendaIconButton::setLabel(const QString &label)
{
    m_label = label;
    refreshDescriptions();
}

void QuendaIconButton::setPressed(bool pressed)
{
    m_pressed = pressed;
    QuendaAccessibility::setSelected(this, pressed);
    update();
}

void QuendaIconButton::setPrimary(bool primary)
{
    m_primary = primary;
    update();
}

void QuendaIconButton::setPosition(QuendaGroupPosition position)
{
    m_position = position;
    update();
}

void QuendaIconButton::setTint(const std::optional<QuendaColor> &tint)
{
    m_tint = tint;
    update();
}

void QuendaIconButton::setHint(const std::optional<QString> &hint)
{
    m_hint = hint;
    refreshDescriptions();
}

QString QuendaIconButton::accessibleLabel() const
{
    return m_label;
}

void QuendaIconButton::refreshDescriptions()
{
    // The tooltip prefers the hint and falls back to the label. Without a hint the description is
    // empty. For example, label Bold with hint Make text bold gives the hint as tooltip and
    // description, and Bold as the name.
    setToolTip(m_hint.value_or(m_label));
    setAccessibleName(accessibleLabel());
    setAccessibleDescription(m_hint.value_or(QString()));
}

QuendaColor QuendaIconButton::foregroundColor() const
{
    // A tint wins even when the button is disabled. Otherwise disabled gives muted, and pressed or
    // primary give white to sit on the coloured fill.
    if (m_tint)
        return *m_tint;
    if (!isEnabled())
        return QuendaTheme::muted();
    if (m_pressed || m_primary)
        return QuendaTheme::white();
    return QuendaTheme::text();
}

QSize QuendaIconButton::sizeHint() const
{
    return QSize(QuendaMetrics::iconButtonWidth, QuendaMetrics::controlHeight);
}

void QuendaIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = iconButtonShape(rect(), m_position);
    const QPainterPath path = shape.path();
    const bool enabled = isEnabled();
    const bool hovered = enabled && underMouse();

    // Pressed takes precedence over primary; a disabled button always gets controlSurface.
    const QuendaColor &fill = enabled && m_pressed   ? QuendaTheme::fillSelection()
                              : enabled && m_primary ? QuendaTheme::fillAccent()
                                                     : QuendaTheme::controlSurface();
    painter.fillPath(path, fill.resolved(this));
    // The mouse-down overlay is drawn over whichever fill was chosen.
    if (enabled && isDown())
        painter.fillPath(path, QuendaTheme::hover().resolved(this));

    QuendaColor border = QuendaTheme::controlBorder();
    // Primary buttons have an accent border that turns to the text colour under the pointer; other
    // buttons change only to muted on hover.
    if (enabled && m_primary)
        border = hovered ? QuendaTheme::text() : QuendaTheme::fillAccent();
    else if (enabled && hovered)
        border = QuendaTheme::muted();
    QuendaControlBorder::paint(painter, shape, border.resolved(this), !enabled);
}

void QuendaIconButton::keyPressEvent(QKeyEvent *event)
{
    if (!quendaPressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

bool QuendaIconButton::hitButton(const QPoint &pos) const
{
    // Uses the current position, so a click in a squared corner counts while one outside a rounded
    // corner does not.
    return iconButtonShape(rect(), m_position).path().contains(pos);
}
