/*
 * Builds an inspector box as a column: 9 points of space, a 15-point header, 7 points of space, a
 * `line` hairline, then optional content. Sides have 13-point margins, with 1 point at the top and
 * 3 at the bottom. setTone stores the tone, colours the header's foreground and repaints.
 * paintEvent fills the rounded `card` surface and strokes an outline. Header and outline both use
 * the tone's colour when a tone is set, and fall back to `muted` and `line` when it is not.
 */
#include "QuendaInspectorBox.h"

#include <QuendaAppDesignSystem/boxes/QuendaBoxHeader.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>
#include <QVBoxLayout>

namespace {
// 15.4 points on a display that can place it; whole points here.
constexpr int headerHeight = 15;
constexpr int headerTop = 9;
constexpr int headerBottom = 7;
constexpr int sideInset = 13;
} // namespace

QuendaInspectorBox::QuendaInspectorBox(const QString &title, const std::optional<QString> &systemImage,
                                       const std::optional<QuendaTone> &tone, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_header(new QuendaBoxHeader(title, systemImage))
    , m_content(content)
{
    m_header->setObjectName(QStringLiteral("quendaInspectorHeader"));
    // A fixed height keeps the header row exactly 15 points tall, whatever the title's font asks
    // for.
    m_header->setFixedHeight(headerHeight);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(sideInset, 1, sideInset, 3);
    column->setSpacing(0);
    column->addSpacing(headerTop);
    column->addWidget(m_header);
    column->addSpacing(headerBottom);
    column->addWidget(new QuendaHairline(false, QuendaTheme::line()));
    if (content)
        column->addWidget(content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // setTone runs only after the header exists, since it colours the header.
    setTone(tone);
}

QString QuendaInspectorBox::title() const
{
    return m_header->title();
}

void QuendaInspectorBox::setSystemImage(const std::optional<QString> &systemImage)
{
    m_header->setSystemImage(systemImage);
}

void QuendaInspectorBox::setTone(const std::optional<QuendaTone> &tone)
{
    m_tone = tone;
    QuendaForeground::setColor(m_header, toneColor());
    update();
}

QuendaColor QuendaInspectorBox::toneColor() const
{
    // With no tone, the header uses `muted`, while the outline in paintEvent uses `line`.
    return m_tone ? QuendaTones::color(*m_tone) : QuendaTheme::muted();
}

void QuendaInspectorBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = QuendaShape::rounded(rect(), QuendaMetrics::sectionRadius);
    painter.fillPath(shape.path(), QuendaTheme::card().resolved(this));
    // Without a tone the outline falls back to `line`.
    const QuendaColor &outline = m_tone ? QuendaTones::color(*m_tone) : QuendaTheme::line();
    QuendaControlBorder::strokeInside(painter, shape, outline.resolved(this), 1.0);
}
