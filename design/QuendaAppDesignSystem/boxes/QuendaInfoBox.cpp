/*
 * Builds a toned message box. A symbol image pinned to the top sits in a column beside optional
 * content, which stretches and is top-aligned. The content is given 13-point text and the `text`
 * foreground. Its combined label, taken once at construction, becomes the box's accessible name.
 * setTone stores the tone, recolours the image and repaints. paintEvent layers several fills in
 * order inside the rounded shape: the card surface, the 8 % tone tint, the `line` outline and the
 * 3-point tone stripe.
 */
#include "QuendaInfoBox.h"

#include <QuendaAppDesignSystem/accessibility/QuendaCombinedLabel.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int imageSize = 17;
constexpr int stripeWidth = 3;
constexpr qreal tintOpacity = 0.08;
} // namespace

QuendaInfoBox::QuendaInfoBox(QuendaTone tone, const QString &systemImage, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_tone(tone)
    , m_image(new QuendaSymbolImage(systemImage, imageSize, QSize(imageSize, imageSize)))
    , m_content(content)
{
    auto *imageColumn = new QVBoxLayout;
    // The 1-point top margin nudges the icon down to sit beside the first line of text, and the
    // stretch keeps it there when the content grows taller.
    imageColumn->setContentsMargins(0, 1, 0, 0);
    imageColumn->addWidget(m_image);
    imageColumn->addStretch(1);

    auto *row = new QHBoxLayout(this);
    // Margins are 15 on the left (where the stripe sits), 13 on the right and 11 top and bottom.
    row->setContentsMargins(15, 11, 13, 11);
    row->setSpacing(10);
    row->addLayout(imageColumn);
    if (content) {
        content->setFont(QuendaFont::system(13, 400));
        QuendaForeground::setColor(content, QuendaTheme::text());
        row->addWidget(content, 1, Qt::AlignTop);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The name is not recomputed when the content's text changes later.
    setAccessibleName(content ? quendaCombinedLabel(content) : QString());
    // setTone runs last, because it needs m_image to exist in order to colour it.
    setTone(tone);
}

void QuendaInfoBox::setTone(QuendaTone tone)
{
    m_tone = tone;
    m_image->setColor(QuendaTones::color(tone));
    update();
}

void QuendaInfoBox::setSystemImage(const QString &systemImage)
{
    m_image->setName(systemImage);
}

void QuendaInfoBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = QuendaShape::rounded(rect(), QuendaMetrics::subcardRadius);
    const QColor toneColor = QuendaTones::color(m_tone).resolved(this);
    // Everything is clipped to the rounded shape, which rounds the stripe's outer corners.
    painter.setClipPath(shape.path());
    // The tint is translucent, so the opaque card goes underneath and the tone reads the same on
    // any background.
    painter.fillRect(rect(), QuendaTheme::card().resolved(this));
    painter.fillRect(rect(), QuendaTones::color(m_tone).withOpacity(tintOpacity).resolved(this));
    QuendaControlBorder::strokeInside(painter, shape, QuendaTheme::line().resolved(this), 1.0);
    // The stripe is drawn after the outline, so it covers the outline along the leading edge.
    painter.fillRect(QRect(0, 0, stripeWidth, height()), toneColor);
}
