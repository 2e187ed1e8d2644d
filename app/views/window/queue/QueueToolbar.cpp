/*
 * A fixed-height band holding a clear button, a quality button and an add button. Clear and add
 * act on the model directly, and quality opens a QualityPopover anchored on its button. The
 * model's job, quality and busy-state signals and the language setting all drive one refresh,
 * which rewrites every title, accessible name, visibility and enabled state. The popover is held
 * in a QPointer, so once it is destroyed the pointer reads null and the next click builds a new
 * one.
 */
#include "QueueToolbar.h"

#include "AppSettings.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "PhosphorIcon.h"
#include "QualityPopover.h"
#include "QualityTexts.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/buttons/QuendaButtonLabel.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>

namespace pagrex {

namespace {

// Height of the band in pixels, applied with setFixedHeight so the band never grows with the
// window.
constexpr int bandHeight = 48;

// Wraps a composed label widget in a small button; used for the quality and add buttons.
QuendaButton *smallButton(QWidget *label)
{
    auto *button = new QuendaButton(label);
    button->setSmall(true);
    return button;
}

} // namespace

QueueToolbar::QueueToolbar(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent)
    : FilledBand(QuendaTheme::background(), parent)
    , m_model(model)
    , m_settings(settings)
    , m_qualityText(new QuendaText)
    , m_addLabel(new QuendaButtonLabel(QString(), new PhosphorIcon(PhosphorGlyph::plus, 16)))
{
    setObjectName(QStringLiteral("queueToolbar"));
    setFixedHeight(bandHeight);

    // Starts with an empty title; refresh sets the real title through the button's label.
    m_clearButton = new QuendaButton(QString());
    m_clearButton->setSmall(true);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));

    // The quality label is an icon, the current-quality text and a caret, spaced 6px apart. Only
    // m_qualityText changes afterwards, so refresh can update it alone.
    auto *qualityLabel = new QWidget;
    auto *qualityLayout = new QHBoxLayout(qualityLabel);
    qualityLayout->setContentsMargins(0, 0, 0, 0);
    qualityLayout->setSpacing(6);
    qualityLayout->addWidget(new PhosphorIcon(PhosphorGlyph::slidersHorizontal, 16), 0, Qt::AlignVCenter);
    qualityLayout->addWidget(m_qualityText, 0, Qt::AlignVCenter);
    qualityLayout->addWidget(new PhosphorIcon(PhosphorGlyph::caretDown, 12), 0, Qt::AlignVCenter);
    m_qualityButton = smallButton(qualityLabel);
    m_qualityButton->setObjectName(QStringLiteral("qualityButton"));
    // Opens the popover, which assistive technology then finds inside it.
    QuendaAccessibility::setRole(m_qualityButton, QAccessible::ButtonMenu);

    m_addButton = smallButton(m_addLabel);
    m_addButton->setObjectName(QStringLiteral("addButton"));

    auto *layout = new QHBoxLayout(this);
    // 12px side margins and none at top or bottom. The stretch after the quality button pushes the
    // add button to the right edge.
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(8);
    layout->addWidget(m_clearButton, 0, Qt::AlignVCenter);
    layout->addWidget(m_qualityButton, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(m_addButton, 0, Qt::AlignVCenter);

    connect(m_clearButton, &QAbstractButton::clicked, this, &QueueToolbar::clearQueue);
    connect(m_qualityButton, &QAbstractButton::clicked, this, &QueueToolbar::toggleQualityPopover);
    // The current UI language is read at click time and handed to the model's file chooser.
    connect(m_addButton, &QAbstractButton::clicked, this, [this] { m_model.choosePDFs(m_settings.language()); });

    // Each of these five signals can change the busy state, the job count or the quality title, so
    // all share the one refresh.
    for (auto signal : {&PDFProcessingViewModel::jobsChanged, &PDFProcessingViewModel::qualityChanged,
                        &PDFProcessingViewModel::isEstimatingChanged, &PDFProcessingViewModel::isProcessingChanged,
                        &PDFProcessingViewModel::isInspectingChanged})
        connect(&model, signal, this, &QueueToolbar::refresh);
    connect(&settings, &AppSettings::languageChanged, this, &QueueToolbar::refresh);
    refresh();
}

void QueueToolbar::toggleQualityPopover()
{
    // A click while the popover exists closes it instead of opening a second one.
    if (m_popover) {
        m_popover->close();
        return;
    }
    // The language is read once here, so an open popover keeps the language it was built with.
    m_popover = new QualityPopover(m_model, m_settings.language(), m_qualityButton);
    m_popover->popUp();
}

void QueueToolbar::clearQueue()
{
    // Checked again here: a run may have started since the button was last enabled.
    if (m_model.isBusy())
        return;
    m_model.clearJobs();
    m_model.clearErrorMessage();
}

void QueueToolbar::refresh()
{
    const AppLanguage language = m_settings.language();
    const bool busy = m_model.isBusy();

    const QString clearTitle = L10n::text(QStringLiteral("clear_list"), language);
    static_cast<QuendaButtonLabel *>(m_clearButton->label())->setTitle(clearTitle);
    m_clearButton->setAccessibleName(clearTitle);
    // Visibility follows the job count and enabled follows busy, so with jobs queued during a run
    // the button shows but cannot be pressed.
    m_clearButton->setVisible(!m_model.jobs().isEmpty());
    m_clearButton->setEnabled(!busy);

    const QString qualityTitle = L10n::text(QStringLiteral("quality_title"), language);
    // Builds "<quality title>: <preset title>"; the full string also becomes the button's
    // accessible name, while the tooltip gets only the title.
    const QString qualityText = qualityTitle + QStringLiteral(": ") + QualityTexts::title(m_model.quality(), language);
    m_qualityText->setText(qualityText);
    m_qualityButton->setToolTip(qualityTitle);
    m_qualityButton->setAccessibleName(qualityText);
    m_qualityButton->setEnabled(!busy);
    // The text width has changed, so the layout is told to re-measure the button.
    m_qualityButton->updateGeometry();

    const QString addTitle = L10n::text(QStringLiteral("add_pdfs"), language);
    m_addLabel->setTitle(addTitle);
    m_addButton->setAccessibleName(addTitle);
    m_addButton->setEnabled(!busy);
    m_addButton->updateGeometry();
}

} // namespace pagrex
