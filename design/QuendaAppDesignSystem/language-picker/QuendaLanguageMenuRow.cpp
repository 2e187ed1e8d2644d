/*
 * One language choice shown as a button: a bold 20-point code badge, then the title, with a
 * stretch taking the rest of the width. It carries the title as its accessible name, the
 * unavailable hint as its description, and its selected state for accessibility. Painting gives a
 * selected row a fill and a faint inner line, and an available row under the pointer a hover fill.
 * Clicks count only inside the rounded shape.
 */
#include "QuendaLanguageMenuRow.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QPainter>

namespace {
constexpr qreal rowRadius = 7;

QuendaShape rowShape(const QRect &rect)
{
    return QuendaShape::rounded(rect, rowRadius);
}
} // namespace

QuendaLanguageMenuRow::QuendaLanguageMenuRow(const QuendaLanguageChoice &choice, bool selected, QWidget *parent)
    : QAbstractButton(parent)
    , m_choice(choice)
    , m_selected(selected)
{
    // For example "languageRow_fr".
    setObjectName(QStringLiteral("languageRow_") + choice.code);
    // A disabled row emits no clicked(), so the menu's select callback never fires for it.
    setEnabled(choice.isAvailable);
    // Repainted as the pointer enters and leaves, for the hover fill.
    setAttribute(Qt::WA_Hover);
    // 7 + 20 + 7: the vertical margins around the 20-point badge.
    setMinimumHeight(34);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *code = new QuendaText(choice.code.toUpper());
    code->setFont(QuendaFont::system(11, 700));
    code->setFixedSize(20, 20);
    code->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    code->setWholePixels(QuendaWholePixels{false, true, 0});
    auto *title = new QuendaText(choice.title);
    title->setFont(QuendaFont::system(13, 400));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 7, 9, 7);
    layout->setSpacing(9);
    layout->addWidget(code, 0, Qt::AlignVCenter);
    layout->addWidget(title, 0, Qt::AlignVCenter);
    layout->addStretch(1);

    setAccessibleName(choice.title);
    // With no hint the description is empty.
    setAccessibleDescription(choice.unavailableHint.value_or(QString()));
    QuendaAccessibility::setSelected(this, selected);
}

QuendaColor QuendaLanguageMenuRow::foregroundColor() const
{
    // Unavailable rows use the muted colour.
    return m_choice.isAvailable ? QuendaTheme::text() : QuendaTheme::muted();
}

void QuendaLanguageMenuRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = rowShape(rect());
    // A selected row keeps its selection fill even under the pointer; an unavailable row never
    // gets the hover fill.
    if (m_selected)
        painter.fillPath(shape.path(), QuendaTheme::selectionFill().resolved(this));
    else if (m_choice.isAvailable && underMouse())
        painter.fillPath(shape.path(), QuendaTheme::hover().resolved(this));
    if (m_selected)
        QuendaControlBorder::strokeInside(painter, shape, QColor(255, 255, 255, 20), 1.0);
}

bool QuendaLanguageMenuRow::hitButton(const QPoint &pos) const
{
    // Points in the corners outside the rounded shape do not press the row.
    return rowShape(rect()).path().contains(pos);
}
