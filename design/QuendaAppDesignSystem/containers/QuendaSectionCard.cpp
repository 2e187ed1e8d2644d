/*
 * Builds a section card. The header row holds an optional leading symbol image, a 14-point
 * semibold title marked as an accessibility heading, a stretch and an optional trailing widget.
 * QuendaHairline::layOutCard joins the header to the content, using the card spacing as the inset.
 * paintEvent fills a rounded card surface and strokes a 1-point line outline. setTitle and
 * setSystemImage change the title and image afterwards.
 */
#include "QuendaSectionCard.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaSpacing.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QPainter>

namespace {
// A 43-point minimum with 10 points of padding above and below leaves 23 points for the row's
// contents.
constexpr int headerMinimumHeight = 43;
constexpr int headerPadding = 10;
constexpr int imageSize = 19;
} // namespace

QuendaSectionCard::QuendaSectionCard(const QString &title, const std::optional<QString> &systemImage, QWidget *content,
                                     QWidget *trailing, QWidget *parent)
    : QWidget(parent)
    , m_header(new QWidget)
    , m_headerLayout(new QHBoxLayout(m_header))
    , m_title(new QuendaText(title))
    , m_content(content)
{
    m_header->setObjectName(QStringLiteral("quendaCardHeader"));
    m_header->setMinimumHeight(headerMinimumHeight);
    m_headerLayout->setContentsMargins(0, headerPadding, 0, headerPadding);
    m_headerLayout->setSpacing(8);
    m_title->setFont(QuendaFont::system(14, 600));
    m_title->setColor(QuendaTheme::text());
    // Assistive tools report the title as a heading.
    QuendaAccessibility::setRole(m_title, QAccessible::Heading);
    m_headerLayout->addWidget(m_title, 0, Qt::AlignVCenter);
    // The stretch pushes the trailing widget to the right edge while the title stays on the left.
    m_headerLayout->addStretch(1);
    // A null trailing widget adds nothing.
    if (trailing)
        m_headerLayout->addWidget(trailing, 0, Qt::AlignVCenter);
    // Runs after the title is in m_headerLayout so that the image goes in ahead of it.
    setSystemImage(systemImage);

    // Header and content are arranged by the same helper that subcards use, here with the card
    // spacing as the side inset.
    QuendaHairline::layOutCard(this, m_header, content, QuendaSpacing::card, 5);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString QuendaSectionCard::title() const
{
    return m_title->text();
}

void QuendaSectionCard::setTitle(const QString &title)
{
    m_title->setText(title);
}

void QuendaSectionCard::setSystemImage(const std::optional<QString> &systemImage)
{
    QuendaSymbolImage::showLeading(m_image, systemImage, imageSize, m_headerLayout, QuendaTheme::muted(),
                                   Qt::AlignVCenter);
}

void QuendaSectionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = QuendaShape::rounded(rect(), QuendaMetrics::sectionRadius);
    // Uses the card token where subcards use background.
    painter.fillPath(shape.path(), QuendaTheme::card().resolved(this));
    QuendaControlBorder::strokeInside(painter, shape, QuendaTheme::line().resolved(this), 1.0);
}
