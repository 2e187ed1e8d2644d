/*
 * Draws a standard window button as a disc and limits its clickable area to that disc. lookOf maps
 * each kind to a name, a symbol and a fill colour. The constructor uses the name as the object
 * name, the accessible name and the tooltip. paintEvent looks the kind up again on every paint,
 * and picks the fill from the button's state and the window's activity.
 */
#include "QuendaWindowButton.h"

#include <QuendaAppDesignSystem/text/QuendaIconFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>

namespace {
struct Look
{
    QString name;
    QString symbol;
    const QuendaColor &fill;
};

// The zoom case has no return of its own in the switch. It falls through to the final return,
// which also covers any value outside the enum.
Look lookOf(QuendaWindowButton::Kind kind)
{
    switch (kind) {
    case QuendaWindowButton::Kind::close:
        return {QStringLiteral("Close"), QStringLiteral("xmark"), QuendaTheme::fillError()};
    case QuendaWindowButton::Kind::minimize:
        return {QStringLiteral("Minimize"), QStringLiteral("minus"), QuendaTheme::fillWarning()};
    case QuendaWindowButton::Kind::zoom: break;
    }
    return {QStringLiteral("Zoom"), QStringLiteral("plus"), QuendaTheme::fillSuccess()};
}
} // namespace

QuendaWindowButton::QuendaWindowButton(Kind kind, QWidget *parent)
    : QAbstractButton(parent)
    , m_kind(kind)
{
    const Look look = lookOf(kind);
    setObjectName(QStringLiteral("quendaWindowButton") + look.name);
    setAccessibleName(look.name);
    setToolTip(look.name);
    // NoFocus keeps a click on the button from taking keyboard focus away from the window's
    // content.
    setFocusPolicy(Qt::NoFocus);
    // Repainted as the pointer enters and leaves, for the hover look.
    setAttribute(Qt::WA_Hover);
    setFixedSize(side, side);
}

QSize QuendaWindowButton::sizeHint() const
{
    return QSize(side, side);
}

void QuendaWindowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Look look = lookOf(m_kind);
    // The tone shows the button can act: in the active window, or under the pointer.
    const bool active = isEnabled() && (window()->isActiveWindow() || underMouse());
    painter.setPen(Qt::NoPen);
    painter.setBrush((active ? look.fill : QuendaTheme::controlBorder()).resolved(this));
    // Inset by half a point on each side, so the antialiased rim stays inside the 14-point widget.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (isDown()) {
        // A translucent black disc (alpha 60 of 255) is drawn over the fill, darkening it while
        // the button is held.
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // The symbol appears only under the pointer. It is drawn at 10 in translucent black (alpha
    // 150).
    if (underMouse())
        QuendaIconFont::paintGlyph(painter, rect(), *QuendaSymbolImage::codePoint(look.symbol), 10,
                                   QColor(0, 0, 0, 150));
}

bool QuendaWindowButton::hitButton(const QPoint &pos) const
{
    const QPointF centre = QRectF(rect()).center();
    const QPointF d = pos - centre;
    // Compares squared distances, so no square root is needed. With side 14 the radius is 7: a
    // press at (10, 12) from centre (7, 7) gives 9 + 25 = 34 ≤ 49 and hits, while the corner (0,
    // 0) gives 98 and misses.
    return d.x() * d.x() + d.y() * d.y() <= (side / 2.0) * (side / 2.0);
}
