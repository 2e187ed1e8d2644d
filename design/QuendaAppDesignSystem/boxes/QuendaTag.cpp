/*
 * Draws a compact tag: a horizontal layout with an optional leading symbol image and 11-point
 * text. Its height is fixed at QuendaMetrics::tagHeight, and its width is pinned to the layout's
 * size hint each time the image changes. The tone sets the outline colour in paintEvent and,
 * through foregroundColor, the colour the tag offers as a QuendaForegroundSource.
 */
#include "QuendaTag.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>

#include <QHBoxLayout>
#include <QPainter>

namespace {
constexpr int imageSize = 13;
constexpr int sidePadding = 7;
constexpr qreal outlineRadius = 2;
} // namespace

QuendaTag::QuendaTag(const QString &text, const std::optional<QString> &systemImage, QuendaTone tone, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_text(new QuendaText(text))
    , m_tone(tone)
{
    m_text->setFont(QuendaFont::system(11, 500));
    m_layout->setContentsMargins(sidePadding, 0, sidePadding, 0);
    m_layout->setSpacing(4);
    m_layout->addWidget(m_text, 0, Qt::AlignVCenter);
    // Runs after the text is in the layout so that the width pinned there includes the text.
    setSystemImage(systemImage);
    setFixedHeight(QuendaMetrics::tagHeight);
    // Fixed in both directions, and with minimumSizeHint equal to sizeHint, the tag is not
    // squeezed by its container.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QString QuendaTag::text() const
{
    return m_text->text();
}

// Only a repaint: the tag's size does not depend on its tone.
void QuendaTag::setTone(QuendaTone tone)
{
    m_tone = tone;
    update();
}

void QuendaTag::setSystemImage(const std::optional<QString> &systemImage)
{
    // Three cases. No name deletes any image. A name with no image yet creates one at index 0,
    // ahead of the text. A name with an existing image only renames it. So repeated calls never
    // add a second image.
    if (!systemImage) {
        delete m_image;
        m_image = nullptr;
    } else if (!m_image) {
        m_image = new QuendaSymbolImage(*systemImage, imageSize, QSize(imageSize, imageSize));
        m_layout->insertWidget(0, m_image, 0, Qt::AlignVCenter);
    } else {
        m_image->setName(*systemImage);
    }
    // The width is pinned again on every call because the image changes it; adding the 13-point
    // image widens the layout hint by 13 plus the 4-point spacing.
    setFixedWidth(sizeHint().width());
}

QuendaColor QuendaTag::foregroundColor() const
{
    return QuendaTones::color(m_tone);
}

QSize QuendaTag::sizeHint() const
{
    // The height is tagHeight whatever the layout's own hint says.
    return QSize(m_layout->sizeHint().width(), QuendaMetrics::tagHeight);
}

QSize QuendaTag::minimumSizeHint() const
{
    return sizeHint();
}

void QuendaTag::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Only an outline is drawn, with no fill, so the parent's background shows through.
    QuendaControlBorder::paint(painter, QuendaShape::rounded(rect(), outlineRadius),
                               QuendaTones::color(m_tone).resolved(this), false);
}
