#include "PagrexRowButton.h"

#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/buttons/QuendaEnterKey.h>
#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>

namespace {
constexpr qreal rowRadius = 7;
}

PagrexRowButton::PagrexRowButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_check(new PhosphorIcon(PhosphorGlyph::check, 16))
{
    // Repainted as the pointer enters and leaves, for the hover fill.
    setAttribute(Qt::WA_Hover);
    m_check->setColor(QuendaTheme::information());
    QSizePolicy checkPolicy = m_check->sizePolicy();
    checkPolicy.setRetainSizeWhenHidden(true);
    m_check->setSizePolicy(checkPolicy);
}

void PagrexRowButton::paintEvent(QPaintEvent *)
{
    if (!underMouse())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(QuendaShape::rounded(rect(), rowRadius).path(), QuendaTheme::hover().resolved(this));
}

void PagrexRowButton::keyPressEvent(QKeyEvent *event)
{
    if (!quendaPressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

bool PagrexRowButton::hitButton(const QPoint &pos) const
{
    // The whole padded row counts, including the empty space right of the texts.
    return rect().contains(pos);
}
