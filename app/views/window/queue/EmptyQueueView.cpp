/*
 * Builds the empty-queue view, a vertically centred column of a muted file pictogram, a title and
 * a wrapped description of how to add files. The description keeps a fixed width of 290. On each
 * language change, the texts are looked up again and the description's fixed height is recomputed
 * for that width.
 */
#include "EmptyQueueView.h"

#include "AppSettings.h"
#include "L10n.h"
#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QVBoxLayout>

namespace pagrex {

namespace {

constexpr int descriptionWidth = 290;

} // namespace

EmptyQueueView::EmptyQueueView(AppSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_title(new QuendaText)
    , m_description(new QuendaText)
{
    setObjectName(QStringLiteral("emptyQueue"));
    m_title->setObjectName(QStringLiteral("emptyTitle"));
    m_title->setFont(QuendaFont::system(14, 600));
    m_title->setColor(QuendaTheme::text());
    m_description->setObjectName(QStringLiteral("emptyDescription"));
    m_description->setFont(QuendaFont::system(12, 400));
    m_description->setColor(QuendaTheme::muted());
    // Wrapping combined with the fixed width lets long translations run onto more lines instead of
    // widening the view.
    m_description->setWrapping(true);
    m_description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_description->setFixedWidth(descriptionWidth);

    auto *icon = new PhosphorIcon(PhosphorGlyph::filePlus, 28);
    icon->setColor(QuendaTheme::muted());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);
    // The stretches split the spare height, which keeps the group centred.
    layout->addStretch(1);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addWidget(m_description, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(&settings, &AppSettings::languageChanged, this, &EmptyQueueView::refresh);
    // Sets the texts and the description's height before the first layout.
    refresh();
}

void EmptyQueueView::refresh()
{
    const AppLanguage language = m_settings.language();
    m_title->setText(L10n::text(QStringLiteral("empty_title"), language));
    // This is the same key DropArea uses as its accessible description, so what is read out
    // matches what is shown.
    m_description->setText(L10n::text(QStringLiteral("drop_description"), language));
    // The column gives a wrapped text no height of its own: reserve what the lines need.
    m_description->setFixedHeight(m_description->heightForWidth(descriptionWidth));
}

} // namespace pagrex
