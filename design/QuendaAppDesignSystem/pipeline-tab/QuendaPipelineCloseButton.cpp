/*
 * A frameless close button whose visibility is a paint-time flag rather than QWidget visibility,
 * so hiding it leaves the tab's layout unchanged and the button still takes clicks. It is 20
 * square but lets the layout squeeze its width to 0. It paints an xmark, adding a rounded hover
 * fill while under the pointer.
 */
#include "QuendaPipelineCloseButton.h"

#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/text/QuendaIconFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QCoreApplication>
#include <QPainter>

namespace {
constexpr int side = 20;
constexpr qreal hoverRadius = 5;
} // namespace

QuendaPipelineCloseButton::QuendaPipelineCloseButton(const QString &tabTitle, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("quendaTabClose"));
    // The tab handles Backspace and Delete itself, so the button stays out of the focus chain.
    setFocusPolicy(Qt::NoFocus);
    // Repainted as the pointer enters and leaves, for the hover look.
    setAttribute(Qt::WA_Hover);
    setMaximumWidth(side);
    setFixedHeight(side);
    setTabTitle(tabTitle);
}

void QuendaPipelineCloseButton::setTabTitle(const QString &tabTitle)
{
    // Translated in the "QuendaPipelineTabs" context; a tab titled "Build" gives "Close Build".
    setAccessibleName(QCoreApplication::translate("QuendaPipelineTabs", "Close %1").arg(tabTitle));
}

void QuendaPipelineCloseButton::setShown(bool shown)
{
    // No repaint when nothing changed.
    if (m_shown == shown)
        return;
    m_shown = shown;
    update();
}

QSize QuendaPipelineCloseButton::sizeHint() const
{
    return QSize(side, side);
}

QSize QuendaPipelineCloseButton::minimumSizeHint() const
{
    // Zero width lets the tab layout collapse the close slot entirely.
    return QSize(0, side);
}

void QuendaPipelineCloseButton::paintEvent(QPaintEvent *)
{
    // A zero-width slot would only draw a clipped glyph, so nothing is painted.
    if (!m_shown || width() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hovered = underMouse();
    if (hovered)
        painter.fillPath(QuendaShape::rounded(rect(), hoverRadius).path(), QuendaTheme::hover().resolved(this));
    const QuendaColor &color = hovered ? QuendaTheme::text() : QuendaTheme::muted();
    QuendaIconFont::paintGlyph(painter, rect(), *QuendaSymbolImage::codePoint(QStringLiteral("xmark")), 10,
                               color.resolved(this));
}
