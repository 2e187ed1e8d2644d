/*
 * A text button built on QAbstractButton. The label widget sits in a horizontal layout whose side
 * margins, and the button's font, are set by applyStyle from the kind and the small flag.
 * paintEvent draws fill, press overlay and border from the kind and the enabled, hover and down
 * states. foregroundColor gives the label its colour. hitButton limits clicks to the rounded
 * shape, and quendaPressOnEnter adds Enter and Return. setKind and setSmall re-run applyStyle;
 * setMuted only repaints.
 */
#include "QuendaButton.h"

#include <QuendaAppDesignSystem/buttons/QuendaButtonLabel.h>
#include <QuendaAppDesignSystem/buttons/QuendaEnterKey.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QPainter>

namespace {
// Painting and hit testing both use this, so the clickable area matches the drawn outline.
QuendaShape buttonShape(const QRect &rect)
{
    return QuendaShape::rounded(rect, QuendaMetrics::controlRadius);
}
} // namespace

QuendaButton::QuendaButton(const QString &title, QuendaButtonKind kind, QWidget *parent)
    : QuendaButton(new QuendaButtonLabel(title), kind, parent)
{
    // Only this constructor sets an accessible name; with a custom label the caller names the
    // button.
    setAccessibleName(title);
}

QuendaButton::QuendaButton(QWidget *label, QuendaButtonKind kind, QWidget *parent)
    : QAbstractButton(parent)
    , m_label(label)
    , m_kind(kind)
{
    // Tab focus only, so clicking the button does not move focus to it.
    setFocusPolicy(Qt::TabFocus);
    // Repainted as the pointer enters and leaves, for the hover border.
    setAttribute(Qt::WA_Hover);
    setFixedHeight(QuendaMetrics::controlHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label only shows; the button takes every click.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    // applyStyle calls layout(), so it has to run after the layout is created.
    applyStyle();
}

void QuendaButton::setKind(QuendaButtonKind kind)
{
    m_kind = kind;
    applyStyle();
}

void QuendaButton::setSmall(bool small)
{
    m_small = small;
    applyStyle();
}

// Muting changes only the foreground colour, not the size or font, so a repaint is enough.
void QuendaButton::setMuted(bool muted)
{
    m_muted = muted;
    update();
}

void QuendaButton::applyStyle()
{
    // For example, a small primary button gets 10-point margins and 12-point weight-600 text; a
    // normal one gets 12-point margins and 13-point weight-400 text.
    const int padding = m_small ? 10 : 12;
    layout()->setContentsMargins(padding, 0, padding, 0);
    setFont(QuendaFont::system(m_small ? 12 : 13, m_kind == QuendaButtonKind::primary ? 600 : 400));
    // Padding and font change the width that sizeHint reports, so the layout has to ask again.
    updateGeometry();
    update();
}

QuendaColor QuendaButton::foregroundColor() const
{
    // Disabled or muted overrides every kind; normal and ghost share the text colour.
    if (!isEnabled() || m_muted)
        return QuendaTheme::muted();
    switch (m_kind) {
    case QuendaButtonKind::primary: return QuendaTheme::white();
    case QuendaButtonKind::danger: return QuendaTheme::error();
    case QuendaButtonKind::normal:
    case QuendaButtonKind::ghost: break;
    }
    return QuendaTheme::text();
}

QSize QuendaButton::sizeHint() const
{
    // Width comes from the layout (label plus margins); height stays fixed.
    return QSize(layout()->sizeHint().width(), QuendaMetrics::controlHeight);
}

QSize QuendaButton::minimumSizeHint() const
{
    return sizeHint();
}

void QuendaButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = buttonShape(rect());
    const QPainterPath path = shape.path();
    const bool enabled = isEnabled();
    const bool hovered = enabled && underMouse();
    const bool danger = m_kind == QuendaButtonKind::danger;

    // While enabled, danger and ghost get no fill, so the background shows through; every disabled
    // button gets controlSurface.
    if (!enabled)
        painter.fillPath(path, QuendaTheme::controlSurface().resolved(this));
    else if (m_kind == QuendaButtonKind::normal)
        painter.fillPath(path, QuendaTheme::controlSurface().resolved(this));
    else if (m_kind == QuendaButtonKind::primary)
        painter.fillPath(path, QuendaTheme::fillAccent().resolved(this));

    // The overlay shows while any kind is held down, and also on hover for danger, which uses
    // error at 10% opacity instead of hover.
    if (enabled && (isDown() || (danger && hovered))) {
        const QuendaColor overlay = danger ? QuendaTheme::error().withOpacity(0.1) : QuendaTheme::hover();
        painter.fillPath(path, overlay.resolved(this));
    }

    // When enabled, the border is chosen in this order: accent for primary, error for danger,
    // muted on hover, otherwise controlBorder. A disabled button always uses controlBorder.
    QuendaColor border = QuendaTheme::controlBorder();
    if (enabled) {
        if (m_kind == QuendaButtonKind::primary)
            border = QuendaTheme::fillAccent();
        else if (danger)
            border = QuendaTheme::error();
        else if (hovered)
            border = QuendaTheme::muted();
    }
    QuendaControlBorder::paint(painter, shape, border.resolved(this), !enabled);
}

void QuendaButton::keyPressEvent(QKeyEvent *event)
{
    // Enter and Return are handled first; every other key, Space included, goes to
    // QAbstractButton.
    if (!quendaPressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

bool QuendaButton::hitButton(const QPoint &pos) const
{
    // Presses in the corners outside the rounded outline do not count as hits.
    return buttonShape(rect()).path().contains(pos);
}
