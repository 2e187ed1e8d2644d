/*
 * Shows a figure tile: a vertical column with a large bold value over a small muted label, an
 * optional symbol image placed ahead of them by QuendaSymbolImage::showLeading, and a rounded
 * controlSurface fill painted behind. The value and label are QuendaText children that value() and
 * label() read back. m_image starts null and changes only through setSystemImage.
 */
#include "QuendaStatTile.h"

#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int imageSize = 18;
}

QuendaStatTile::QuendaStatTile(const QString &value, const QString &label, const std::optional<QString> &systemImage,
                               QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
    , m_value(new QuendaText(value))
    , m_label(new QuendaText(label))
{
    // The interface font's digits are all one width, so figures line up from tile to tile.
    m_value->setFont(QuendaFont::system(20, 700));
    m_value->setColor(QuendaTheme::text());
    m_label->setFont(QuendaFont::system(11, 400));
    m_label->setColor(QuendaTheme::muted());
    m_column->setContentsMargins(12, 10, 12, 10);
    m_column->setSpacing(2);
    m_column->addWidget(m_value);
    m_column->addWidget(m_label);
    // Runs after the column already holds the value and label, so showLeading finds them in
    // m_column when it places the image.
    setSystemImage(systemImage);
    // Expanding width lets tiles in a row share the space; Fixed height keeps each tile at its
    // content's height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Built once from the constructor arguments, for example 42 and Tasks give "42, Tasks".
    setAccessibleName(value + QStringLiteral(", ") + label);
}

QString QuendaStatTile::value() const
{
    return m_value->text();
}

QString QuendaStatTile::label() const
{
    return m_label->text();
}

void QuendaStatTile::setSystemImage(const std::optional<QString> &systemImage)
{
    QuendaSymbolImage::showLeading(m_image, systemImage, imageSize, m_column, QuendaTheme::muted());
}

void QuendaStatTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill colour is resolved against this widget on every paint.
    painter.fillPath(QuendaShape::rounded(rect(), QuendaMetrics::subcardRadius).path(),
                     QuendaTheme::controlSurface().resolved(this));
}
