/*
 * Draws a QuendaPipelineBadge as a widget of fixed size. setBadge stores the badge, refreshes the
 * accessible name and pins the size to sizeHint, which measures the capsule text in the widget's
 * own bold 11-point font. paintEvent then chooses by kind: a filled capsule with centred text for
 * counts and notices, or an eye or lock glyph for the two marks. Mouse events pass through to
 * whatever lies beneath.
 */
#include "QuendaPipelineBadgeView.h"

#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaIconFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QFontMetricsF>
#include <QPainter>

namespace {
// Height of every badge, and the width of a mark or of a capsule whose text is narrow.
constexpr int side = 18;
// Room on each side of the capsule text: text 20 wide gives a badge 30 wide.
constexpr int capsulePadding = 5;
} // namespace

QuendaPipelineBadgeView::QuendaPipelineBadgeView(const QuendaPipelineBadge &badge, QWidget *parent)
    : QWidget(parent)
{
    // Set before setBadge, so the first sizeHint measures the text in this font.
    setFont(QuendaFont::system(11, 700));
    // A press on the badge reaches the tab beneath, which selects on press.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setBadge(badge);
}

void QuendaPipelineBadgeView::setBadge(const QuendaPipelineBadge &badge)
{
    m_badge = badge;
    setAccessibleName(badge.accessibilityLabel());
    // The size is fixed, so layouts can neither stretch nor squeeze the badge; a change such as
    // count 9 to count 10 widens it here.
    setFixedSize(sizeHint());
    update();
}

QString QuendaPipelineBadgeView::capsuleText() const
{
    switch (m_badge.kind) {
    case QuendaPipelineBadge::Kind::count: return QString::number(m_badge.number);
    case QuendaPipelineBadge::Kind::notice: return m_badge.text;
    case QuendaPipelineBadge::Kind::preview:
    case QuendaPipelineBadge::Kind::locked: break;
    }
    return {};
}

QSize QuendaPipelineBadgeView::sizeHint() const
{
    const QString text = capsuleText();
    if (text.isEmpty())
        return QSize(side, side);
    // Text 7.2 wide rounds up to 8, and 8 + 10 = 18 stays at side; text 24 wide gives 34.
    const int textWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(text));
    return QSize(qMax(side, textWidth + 2 * capsulePadding), side);
}

QSize QuendaPipelineBadgeView::minimumSizeHint() const
{
    return sizeHint();
}

void QuendaPipelineBadgeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (m_badge.kind) {
    case QuendaPipelineBadge::Kind::count:
    case QuendaPipelineBadge::Kind::notice: {
        // A notice always takes the warning fill; attention only picks between accent and neutral
        // for counts.
        const QuendaColor &fill = m_badge.kind == QuendaPipelineBadge::Kind::notice ? QuendaTheme::fillWarning()
                                  : m_badge.attention                               ? QuendaTheme::fillAccent()
                                                                                    : QuendaTheme::fillNeutral();
        painter.fillPath(QuendaShape::capsule(rect()).path(), fill.resolved(this));
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, capsuleText());
        break;
    }
    case QuendaPipelineBadge::Kind::preview:
        QuendaIconFont::paintGlyph(painter, rect(), *QuendaSymbolImage::codePoint(QStringLiteral("eye")), 14,
                                   QuendaTheme::stopped().resolved(this));
        break;
    case QuendaPipelineBadge::Kind::locked:
        QuendaIconFont::paintGlyph(painter, rect(), *QuendaSymbolImage::codePoint(QStringLiteral("lock")), 13,
                                   QuendaTheme::muted().resolved(this));
        break;
    }
}
