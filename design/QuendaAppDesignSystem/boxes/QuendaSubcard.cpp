/*
 * Assembles a subcard: a QuendaBoxHeader with the title and optional symbol image is styled muted
 * and padded, then QuendaHairline::layOutCard joins it to the caller's content. paintEvent fills a
 * rounded background and strokes a 1-point line outline on top. title() and setSystemImage forward
 * to the header.
 */
#include "QuendaSubcard.h"

#include <QuendaAppDesignSystem/boxes/QuendaBoxHeader.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QLayout>
#include <QPainter>

namespace {
constexpr int headerMinimumHeight = 35;
constexpr int headerPadding = 8;
constexpr int sideInset = 13;
} // namespace

QuendaSubcard::QuendaSubcard(const QString &title, const std::optional<QString> &systemImage, QWidget *content,
                             QWidget *parent)
    : QWidget(parent)
    , m_header(new QuendaBoxHeader(title, systemImage))
    , m_content(content)
{
    m_header->setObjectName(QStringLiteral("quendaSubcardHeader"));
    QuendaForeground::setColor(m_header, QuendaTheme::muted());
    // A 35-point minimum with 8 points of padding above and below leaves 19 points for the
    // header's own row.
    m_header->setMinimumHeight(headerMinimumHeight);
    m_header->layout()->setContentsMargins(0, headerPadding, 0, headerPadding);

    // content may be null, as the header states, and is passed on as is.
    QuendaHairline::layOutCard(this, m_header, content, sideInset, 1);
    // Expanding width fills the enclosing section; Preferred height follows header plus content.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString QuendaSubcard::title() const
{
    return m_header->title();
}

void QuendaSubcard::setSystemImage(const std::optional<QString> &systemImage)
{
    m_header->setSystemImage(systemImage);
}

void QuendaSubcard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = QuendaShape::rounded(rect(), QuendaMetrics::subcardRadius);
    painter.fillPath(shape.path(), QuendaTheme::background().resolved(this));
    // Drawn after the fill so that the outline sits on top of it.
    QuendaControlBorder::strokeInside(painter, shape, QuendaTheme::line().resolved(this), 1.0);
}
