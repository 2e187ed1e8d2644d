/*
 * Builds a fixed 28-high caption band with the file caption on the left and the output caption on
 * the right. The output caption takes the status column width given by the caller. An empty
 * 76-wide column follows it, so the output caption sits above the rows' status column. Both
 * captions are looked up in L10n and upper-cased again each time the language changes.
 */
#include "QueueColumnLabels.h"

#include "AppSettings.h"
#include "L10n.h"
#include "StyledText.h"

#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>

namespace pagrex {

namespace {

constexpr int bandHeight = 28;
constexpr int buttonsColumnWidth = 76;

QuendaText *caption(const char *objectName)
{
    // Both captions share this one style, so a change here alters both of them together.
    return styledText(objectName, 11, 600, QuendaTheme::muted());
}

} // namespace

QueueColumnLabels::QueueColumnLabels(AppSettings &settings, int statusColumnWidth, QWidget *parent)
    : FilledBand(QuendaTheme::panel(), parent)
    , m_settings(settings)
    , m_file(caption("fileColumnLabel"))
    , m_output(caption("outputColumnLabel"))
{
    setObjectName(QStringLiteral("queueColumnLabels"));
    setFixedHeight(bandHeight);
    // The caption is given the rows' status column width and right-aligned, so its text ends where
    // that column ends.
    m_output->setFixedWidth(statusColumnWidth);
    m_output->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(8);
    layout->addWidget(m_file, 0, Qt::AlignVCenter);
    // The stretch pushes the output caption and the buttons column to the right edge, and leaves
    // the file caption at the left.
    layout->addStretch(1);
    layout->addWidget(m_output, 0, Qt::AlignVCenter);
    // The empty column above the rows' buttons. A widget, not a spacing item, so that the row's
    // spacing comes before it as before every other column.
    auto *buttonsColumn = new QWidget;
    buttonsColumn->setFixedWidth(buttonsColumnWidth);
    layout->addWidget(buttonsColumn);

    connect(&settings, &AppSettings::languageChanged, this, &QueueColumnLabels::refresh);
    // languageChanged fires only on a change, so the first texts are set here.
    refresh();
}

void QueueColumnLabels::refresh()
{
    const AppLanguage language = m_settings.language();
    // The upper-casing is applied to the translated text, so each language is upper-cased by its
    // own rules.
    m_file->setText(QuendaSmallCapsTitle::upperCased(L10n::text(QStringLiteral("file_column"), language)));
    m_output->setText(QuendaSmallCapsTitle::upperCased(L10n::text(QStringLiteral("output_column"), language)));
}

} // namespace pagrex
