/*
 * Draws a checkable 30 by 18 capsule switch; the track colour and the side of the knob follow
 * isChecked. A decoration above the switch adds a dashed outline only while it is disabled.
 * hitButton counts only clicks inside the capsule.
 */
#include "QuendaSwitch.h"

#include <QuendaAppDesignSystem/painting/QuendaDecoration.h>
#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>

namespace {
constexpr int trackWidth = 30;
constexpr int trackHeight = 18;
constexpr int knobSize = 14;
constexpr int knobInset = 2;
constexpr qreal disabledOutlineGap = 2.5;

QRectF knobRect(bool on)
{
    // On: 30 - 2 - 14 = 14 from the left; off: at 2. Either way 2 points separate the knob from
    // the track's end.
    const qreal x = on ? trackWidth - knobInset - knobSize : knobInset;
    // A 14-point knob 2 points below the top, centred in the 18-point height.
    return QRectF(x, knobInset, knobSize, knobSize);
}
} // namespace

QuendaSwitch::QuendaSwitch(const QString &label, QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(trackWidth, trackHeight);
    setAccessibleName(label);
    new QuendaDecoration(
        this, QMargins(4, 4, 4, 4), QuendaDecoration::Layer::above, [this](QPainter &painter, const QRectF &target) {
            if (isEnabled())
                return;
            const QRectF outline =
                target.adjusted(-disabledOutlineGap, -disabledOutlineGap, disabledOutlineGap, disabledOutlineGap);
            QPen pen(QuendaTheme::muted().resolved(this), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            // Dashes of three units on and three off.
            pen.setDashPattern({3, 3});
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(QuendaShape::capsule(outline).path());
        });
}

QSize QuendaSwitch::sizeHint() const
{
    return QSize(trackWidth, trackHeight);
}

void QuendaSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    // The track keeps its colours when disabled; only the dashed outline marks that state.
    const QuendaColor &track = on ? QuendaTheme::fillSuccess() : QuendaTheme::switchOff();
    painter.fillPath(QuendaShape::capsule(rect()).path(), track.resolved(this));

    const QRectF knob = knobRect(on);
    painter.setPen(Qt::NoPen);
    // A soft shadow one point below the knob: black at a third, spread over about a point.
    painter.setBrush(QColor(0, 0, 0, 40));
    // This lighter ellipse is half a point larger on each side than the darker one, which softens
    // the shadow's edge.
    painter.drawEllipse(knob.translated(0, 1).adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setBrush(QColor(0, 0, 0, 85));
    painter.drawEllipse(knob.translated(0, 1));
    painter.setBrush(Qt::white);
    // The white knob is drawn last, over both shadow layers.
    painter.drawEllipse(knob);
}

bool QuendaSwitch::hitButton(const QPoint &pos) const
{
    // Clicks in the corners outside the capsule don't toggle the switch.
    return QuendaShape::capsule(rect()).path().contains(pos);
}
