/*
 * Builds the queue's footer band and keeps it in step with the model. The constructor lays out two
 * text lines on the left and three buttons on the right. It then connects every model state
 * signal, as well as the language signal, to `refresh`. `refresh` recomputes all texts, enabled
 * states and visibility from the model. Before it changes any of them, it calls `keepFocus`, so
 * that a keyboard user's focus moves to a sensible control instead of leaking out of the footer.
 */
#include "QueueFooter.h"

#include "AppSettings.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "PhosphorIcon.h"
#include "QueueSummary.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/buttons/QuendaButtonLabel.h>
#include <QuendaAppDesignSystem/buttons/QuendaIconButton.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pagrex {

namespace {

constexpr int bandHeight = 58;

} // namespace

QueueFooter::QueueFooter(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent)
    : FilledBand(QuendaTheme::panel(), parent)
    , m_model(model)
    , m_settings(settings)
    , m_summary(new QuendaText)
    , m_sizeLine(new QuendaText)
    , m_cancelLabel(new QuendaButtonLabel(QString(), new PhosphorIcon(PhosphorGlyph::x, 16)))
    , m_cancelButton(new QuendaButton(m_cancelLabel))
    , m_estimateButton(new QuendaIconButton(QString(), new PhosphorIcon(PhosphorGlyph::ruler, 18)))
    , m_flattenLabel(new QuendaButtonLabel(QString(), new PhosphorIcon(PhosphorGlyph::sealCheck, 16)))
    , m_flattenButton(new QuendaButton(m_flattenLabel, QuendaButtonKind::primary))
{
    setObjectName(QStringLiteral("queueFooter"));
    setFixedHeight(bandHeight);
    m_summary->setObjectName(QStringLiteral("footerSummary"));
    m_summary->setFont(QuendaFont::system(13, 600));
    m_summary->setColor(QuendaTheme::text());
    m_summary->setElideMode(Qt::ElideRight);
    // Ignored horizontally, so a long summary is elided on the right instead of widening the band
    // or pushing the buttons out.
    m_summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_sizeLine->setObjectName(QStringLiteral("footerSizeLine"));
    m_sizeLine->setFont(QuendaFont::system(12, 400));
    m_sizeLine->setColor(QuendaTheme::muted());
    m_sizeLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_estimateButton->setObjectName(QStringLiteral("estimateButton"));
    m_flattenButton->setObjectName(QStringLiteral("flattenButton"));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Equal stretches above and below centre the one or two text lines vertically within the fixed
    // height.
    texts->addStretch(1);
    texts->addWidget(m_summary);
    texts->addWidget(m_sizeLine);
    texts->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(8);
    // Stretch factor 1 gives all spare width to the texts, so the buttons keep their natural size
    // at the right edge.
    layout->addLayout(texts, 1);
    layout->addWidget(m_cancelButton, 0, Qt::AlignVCenter);
    layout->addWidget(m_estimateButton, 0, Qt::AlignVCenter);
    layout->addWidget(m_flattenButton, 0, Qt::AlignVCenter);

    // Cancel calls the model directly. The other two actions read the language at the moment of
    // the click, so a language changed since the last refresh is still honoured.
    connect(m_cancelButton, &QAbstractButton::clicked, &model, &PDFProcessingViewModel::cancelCurrentWork);
    connect(m_estimateButton, &QAbstractButton::clicked, this, [this] { m_model.estimateAll(m_settings.language()); });
    connect(m_flattenButton, &QAbstractButton::clicked, this, [this] { m_model.flattenAll(m_settings.language()); });

    // Any change in the jobs or in the busy states can change the summary, the size line, or which
    // buttons are shown.
    for (auto signal : {&PDFProcessingViewModel::jobsChanged, &PDFProcessingViewModel::isEstimatingChanged,
                        &PDFProcessingViewModel::isProcessingChanged, &PDFProcessingViewModel::isInspectingChanged,
                        &PDFProcessingViewModel::isCancellingChanged})
        connect(&model, signal, this, &QueueFooter::refresh);
    connect(&settings, &AppSettings::languageChanged, this, &QueueFooter::refresh);
    // Called once here so the band is filled before the first signal arrives.
    refresh();
}

void QueueFooter::refresh()
{
    const AppLanguage language = m_settings.language();
    const bool busy = m_model.isBusy();
    const bool cancellable = !m_model.isCancelling();
    const bool estimable = !m_model.jobs().isEmpty();
    const bool flattenable = !m_model.queuedJobs().isEmpty();
    // Called before any button is hidden or disabled. Hiding the focused button first would move
    // the focus elsewhere in the window, and then isAncestorOf would no longer see it in the
    // footer.
    keepFocus(busy, cancellable, estimable, flattenable);

    m_summary->setText(QueueSummary::summary(m_model, language));
    const std::optional<QString> sizeLine = QueueSummary::sizeLine(m_model, language);
    m_sizeLine->setText(sizeLine.value_or(QString()));
    m_sizeLine->setVisible(sizeLine.has_value());

    const QString cancel = L10n::text(QStringLiteral("cancel"), language);
    // The accessible name stays "cancel" while the visible title reads "cancelling", so the
    // control keeps one stable name.
    m_cancelLabel->setTitle(cancellable ? cancel : L10n::text(QStringLiteral("cancelling"), language));
    m_cancelButton->setAccessibleName(cancel);
    m_cancelButton->setEnabled(cancellable);
    m_cancelButton->setVisible(busy);
    // The title can change width, so the layout must be told to recompute the button's size. The
    // same holds for the flatten button below.
    m_cancelButton->updateGeometry();

    m_estimateButton->setLabel(L10n::text(QStringLiteral("estimate_size"), language));
    m_estimateButton->setEnabled(estimable);
    // Estimate and flatten share their visibility. Cancel takes their place while the model is
    // busy.
    m_estimateButton->setVisible(!busy);

    const QString primaryTitle = QueueSummary::primaryActionTitle(m_model, language);
    m_flattenLabel->setTitle(primaryTitle);
    m_flattenButton->setAccessibleName(primaryTitle);
    m_flattenButton->setEnabled(flattenable);
    m_flattenButton->setVisible(!busy);
    m_flattenButton->updateGeometry();
}

void QueueFooter::keepFocus(bool busy, bool cancellable, bool estimable, bool flattenable)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return;
    // Only these two can start a run, so the last one focused is remembered for when the run ends.
    if (focused == m_estimateButton || focused == m_flattenButton)
        m_startingAction = focused;
    // Cancel while a run goes on, then the action that started it; while the run is being
    // cancelled, the summary that says so (no button is left to press).
    QWidget *keeper = m_summary;
    // Example: flatten is pressed, so the run starts and the keeper is cancel. When the run ends
    // with nothing left queued, flatten is disabled, and the focus goes to estimate if any jobs
    // remain.
    if (busy && cancellable)
        keeper = m_cancelButton;
    else if (!busy && m_startingAction == m_estimateButton && estimable)
        keeper = m_estimateButton;
    else if (!busy && flattenable)
        keeper = m_flattenButton;
    else if (!busy && estimable)
        keeper = m_estimateButton;
    if (keeper == focused)
        return;
    // Shown and enabled before it takes the focus: a hidden or disabled control that holds the
    // focus passes it on to the next one in the window, a row's button as likely as any.
    const Qt::FocusReason reason = quendaHandOnFocusReason();
    // These match what refresh sets just afterwards for the chosen keeper, so forcing them here
    // does not leave a control in the wrong state.
    keeper->setEnabled(true);
    keeper->setVisible(true);
    keeper->setFocus(reason);
}

} // namespace pagrex
