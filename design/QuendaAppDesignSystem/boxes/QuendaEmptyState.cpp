/*
 * Shows placeholder text for an empty list. The text is wrapped, centred, 13-point `muted`, and
 * inset 43 points on every side. That inset is the outline's 16-point padding plus 27 inside it.
 * paintEvent draws the outline along outlineRect(), using the `line` colour and the extra true
 * argument to paint(). The accessible name is set from the text once, at construction.
 */
#include "QuendaEmptyState.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int outerPadding = 16;
constexpr int innerPadding = 27;
constexpr qreal outlineRadius = 12;
} // namespace

QuendaEmptyState::QuendaEmptyState(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(new QuendaText(text))
{
    m_text->setFont(QuendaFont::system(13, 400));
    m_text->setColor(QuendaTheme::muted());
    m_text->setWrapping(true);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Example: in a 300x200 widget the outline runs at (16,16) 268x168, and the text area is
    // (43,43) 214x114.
    constexpr int inset = outerPadding + innerPadding;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(m_text);
    // Width grows to fill the row, while height stays at what the wrapped text needs.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(text);
}

QString QuendaEmptyState::text() const
{
    return m_text->text();
}

QRect QuendaEmptyState::outlineRect() const
{
    // Insetting by 16 on each side keeps the outline clear of the widget's edges.
    return rect().adjusted(outerPadding, outerPadding, -outerPadding, -outerPadding);
}

void QuendaEmptyState::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QuendaControlBorder::paint(painter, QuendaShape::rounded(outlineRect(), outlineRadius),
                               QuendaTheme::line().resolved(this), true);
}
