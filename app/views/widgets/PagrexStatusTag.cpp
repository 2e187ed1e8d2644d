#include "PagrexStatusTag.h"

#include "ActivitySpinner.h"
#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace {
constexpr int pictogramSize = 12;
constexpr qreal outlineRadius = 2;
// What a tooltip adds around its text, about.
constexpr int tipPadding = 12;
} // namespace

PagrexStatusTag::PagrexStatusTag(const QString &title, PhosphorGlyph glyph, QuendaTone tone, bool showsProgress,
                                 QWidget *parent)
    : QWidget(parent)
    , m_tone(tone)
    , m_showsProgress(showsProgress)
    , m_icon(new PhosphorIcon(glyph, pictogramSize))
    , m_spinner(new ActivitySpinner(pictogramSize))
    , m_title(new QuendaText(title))
{
    m_icon->setObjectName(QStringLiteral("statusTagIcon"));
    m_spinner->setObjectName(QStringLiteral("statusTagSpinner"));
    m_title->setObjectName(QStringLiteral("statusTagTitle"));
    m_title->setFont(QuendaFont::system(11, 500));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(7, 0, 7, 0);
    layout->setSpacing(4);
    layout->addWidget(m_spinner, 0, Qt::AlignVCenter);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addWidget(m_title, 0, Qt::AlignVCenter);
    // Never stretched or squeezed: the title is never cut. The layout holds the width at least
    // at its content's; the height comes from sizeHint(), since the layout's own minimum
    // height is only the text's.
    setFixedHeight(QuendaMetrics::tagHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    setAccessibleName(title);
    QuendaAccessibility::setRole(this, QAccessible::StaticText);
    setShowsProgress(showsProgress);
}

QSize PagrexStatusTag::sizeHint() const
{
    return {QWidget::sizeHint().width(), QuendaMetrics::tagHeight};
}

QString PagrexStatusTag::title() const
{
    return m_title->text();
}

void PagrexStatusTag::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

PhosphorGlyph PagrexStatusTag::glyph() const
{
    return m_icon->glyph();
}

void PagrexStatusTag::setGlyph(PhosphorGlyph glyph)
{
    m_icon->setGlyph(glyph);
}

void PagrexStatusTag::setTone(QuendaTone tone)
{
    m_tone = tone;
    update();
}

void PagrexStatusTag::setShowsProgress(bool showsProgress)
{
    m_showsProgress = showsProgress;
    m_spinner->setVisible(showsProgress);
    m_icon->setVisible(!showsProgress);
}

QuendaColor PagrexStatusTag::foregroundColor() const
{
    return QuendaTones::color(m_tone);
}

void PagrexStatusTag::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QuendaControlBorder::strokeInside(painter, QuendaShape::rounded(rect(), outlineRadius),
                                      foregroundColor().resolved(this), 1.0);
}

void PagrexStatusTag::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // A tooltip hides at any change of focus, this one included: it shows once the change is over.
    QTimer::singleShot(0, this, [this] {
        if (!hasFocus() || toolTip().isEmpty())
            return;
        // Below the tag and ending about where it ends: tags stand at the right of their rows,
        // and a tip starting at the left edge would run past the window.
        const int tipWidth = QFontMetrics(QToolTip::font()).horizontalAdvance(toolTip()) + tipPadding;
        QToolTip::showText(mapToGlobal(QPoint(width() - tipWidth, height())), toolTip(), this);
    });
}

void PagrexStatusTag::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    QToolTip::hideText();
}
