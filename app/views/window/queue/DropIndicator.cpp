/*
 * Builds an overlay for the queue card, shown by DropArea during a drag. Stretches above and below
 * centre a file pictogram and the localised release text. The text is refreshed on each language
 * change. Painting stacks three fills over the whole rectangle.
 */
#include "DropIndicator.h"

#include "AppSettings.h"
#include "L10n.h"
#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QPainter>
#include <QVBoxLayout>

namespace pagrex {

DropIndicator::DropIndicator(AppSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_text(new QuendaText)
{
    setObjectName(QStringLiteral("dropIndicator"));
    // Clicks pass through to the widgets beneath the overlay.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QuendaForeground::setColor(this, QuendaTheme::text());
    m_text->setObjectName(QStringLiteral("dropRelease"));
    m_text->setFont(QuendaFont::system(13, 600));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    // The equal stretches above and below centre the icon and text vertically.
    layout->addStretch(1);
    layout->addWidget(new PhosphorIcon(PhosphorGlyph::fileArrowDown, 24), 0, Qt::AlignHCenter);
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(&settings, &AppSettings::languageChanged, this, &DropIndicator::refresh);
    // languageChanged fires only on a change, so the first text is set here.
    refresh();
}

void DropIndicator::refresh()
{
    m_text->setText(L10n::text(QStringLiteral("drop_release"), m_settings.language()));
}

void DropIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The card first: both fills let light through, and what the area showed must not.
    painter.fillRect(rect(), QuendaTheme::card().resolved(this));
    // The tint is then nearly covered by a 0.96-opaque card fill, so only a faint trace of it
    // shows.
    painter.fillRect(rect(), QuendaTheme::selectionFill().resolved(this));
    painter.fillRect(rect(), QuendaTheme::card().withOpacity(0.96).resolved(this));
}

} // namespace pagrex
