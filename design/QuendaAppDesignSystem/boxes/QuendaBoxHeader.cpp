/*
 * Lays out a box header as a row of the small-caps title and a trailing stretch, with no margins
 * and 6-point spacing. setSystemImage hands the image member, the layout, a 14-point size and
 * vertical centring to QuendaSymbolImage::showLeading. The constructor calls it only after the
 * title and stretch are in the layout.
 */
#include "QuendaBoxHeader.h"

#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>

#include <QHBoxLayout>

namespace {
constexpr int imageSize = 14;
}

QuendaBoxHeader::QuendaBoxHeader(const QString &title, const std::optional<QString> &systemImage, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_title(new QuendaSmallCapsTitle(title))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    m_layout->addWidget(m_title, 0, Qt::AlignVCenter);
    m_layout->addStretch(1);
    setSystemImage(systemImage);
}

QString QuendaBoxHeader::title() const
{
    return m_title->text();
}

void QuendaBoxHeader::setSystemImage(const std::optional<QString> &systemImage)
{
    // No colour is passed, so the image keeps the header's foreground colour.
    QuendaSymbolImage::showLeading(m_image, systemImage, imageSize, m_layout, std::nullopt, Qt::AlignVCenter);
}
