/*
 * Draws one queue row and fills it from a `FlattenJob` through the `JobPresentation` texts. The
 * constructor builds the layout once: the file icon, the name column, a fixed-width state column
 * and two buttons. `setJob` then only changes texts, visibility and focus, so the list can hand a
 * row any job. The show and remove buttons act on whatever job `m_job` holds at the moment of the
 * click. `setCurrent` and `paintEvent` draw the keyboard cursor's highlight and announce it to
 * assistive technology.
 */
#include "JobRow.h"

#include "FilePathText.h"
#include "JobPresentation.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "PageProgressBar.h"
#include "PagrexStatusTag.h"
#include "PhosphorIcon.h"
#include "QueueAccessibility.h"
#include "StyledText.h"
#include "WorkspaceService.h"

#include <QuendaAppDesignSystem/buttons/QuendaIconButton.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pagrex {

namespace {

// A running job shows the page progress bar in place of its output size; `setJob` and `shape` both
// decide by this.
bool showsProgress(const FlattenJob &job)
{
    return job.state.isRunning();
}

} // namespace

JobRow::JobRow(PDFProcessingViewModel &model, WorkspaceService &workspace, int statusColumnWidth, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_workspace(workspace)
    , m_name(styledText("fileName", 13, 500, QuendaTheme::text()))
    , m_detail(styledText("fileDetail", 12, 400, QuendaTheme::muted()))
    , m_outputName(styledText("outputName", 12, 400, QuendaTheme::muted()))
    , m_tag(new PagrexStatusTag(QString(), PhosphorGlyph::clock, QuendaTone::information, false))
    , m_progress(new PageProgressBar)
    , m_outputSize(styledText("outputSize", 12, 400, QuendaTheme::text()))
    , m_showButton(new QuendaIconButton(QString(), new PhosphorIcon(PhosphorGlyph::folder, 18)))
    , m_removeButton(new QuendaIconButton(QString(), new PhosphorIcon(PhosphorGlyph::x, 18)))
{
    QueueAccessibility::install();
    setObjectName(QStringLiteral("jobRow"));
    m_tag->setObjectName(QStringLiteral("statusTag"));
    m_progress->setObjectName(QStringLiteral("pageProgress"));
    m_showButton->setObjectName(QStringLiteral("showButton"));
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    // A long name is cut in the middle so that its extension stays visible.
    m_name->setElideMode(Qt::ElideMiddle);
    m_outputName->setElideMode(Qt::ElideMiddle);
    // An ignored horizontal size policy lets these labels shrink below their text's width, so a
    // long name is elided rather than widening the row.
    for (QuendaText *label : {m_name, m_detail, m_outputName})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_outputSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Texts let the pointer through; these have tooltips to show under it.
    m_outputSize->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents, false);

    auto *fileIcon = new PhosphorIcon(PhosphorGlyph::filePDF, 18);
    fileIcon->setColor(QuendaTheme::information());
    auto *iconFrame = new QWidget;
    iconFrame->setFixedWidth(20);
    auto *iconLayout = new QHBoxLayout(iconFrame);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(fileIcon, 0, Qt::AlignCenter);

    auto *names = new QVBoxLayout;
    names->setSpacing(3);
    names->addWidget(m_name);
    names->addWidget(m_detail);
    names->addWidget(m_outputName);

    auto *stateColumn = new QWidget;
    // The list passes the width in, so rows built with the same value line up their state columns.
    stateColumn->setFixedWidth(statusColumnWidth);
    auto *state = new QVBoxLayout(stateColumn);
    state->setContentsMargins(0, 0, 0, 0);
    state->setSpacing(5);
    state->addWidget(m_tag, 0, Qt::AlignRight);
    state->addWidget(m_progress);
    state->addWidget(m_outputSize);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(iconFrame, 0, Qt::AlignVCenter);
    row->addLayout(names, 1);
    row->addWidget(stateColumn, 0, Qt::AlignVCenter);
    row->addWidget(m_showButton, 0, Qt::AlignVCenter);
    row->addWidget(m_removeButton, 0, Qt::AlignVCenter);
    quendaFocusRings(this);
    // Only a failed job's tag takes focus, but any row may come to show one.
    quendaFocusRing(m_tag);

    // Does nothing when the row has no job yet or the job has no result. Otherwise the written
    // file is revealed through the workspace service.
    connect(m_showButton, &QAbstractButton::clicked, this, [this] {
        if (const PDFProcessingResult *result = m_job ? m_job->state.result() : nullptr)
            m_workspace.revealFile(FilePathText::text(result->outputURL));
    });
    connect(m_removeButton, &QAbstractButton::clicked, this, [this] {
        // Removal goes by the id of the job shown now, since the row may have been reused for
        // another job since it was built.
        if (m_job)
            m_model.remove(m_job->id);
    });
}

int JobRow::shape(const FlattenJob &job)
{
    // The state line is 1 for the progress bar, 2 for an output size (real or estimated), and 0
    // when there is neither.
    const int stateLine = showsProgress(job) ? 1 : (job.state.result() || job.estimatedByteCount) ? 2 : 0;
    // One more is added when there is a result, for the output name line. A job with a result and
    // no progress gives 2 * 2 + 1 = 5. A running job without a result gives 2, one with only an
    // estimate gives 4, and one with neither gives 0.
    return stateLine * 2 + (job.state.result() ? 1 : 0);
}

void JobRow::setJob(const FlattenJob &job, AppLanguage language, bool busy)
{
    // Applied before the early return, so a change of `busy` alone still takes effect.
    m_removeButton->setEnabled(!busy);
    // The same job, compared as a whole, in the same language leaves every text untouched.
    if (m_job == job && m_language == language)
        return;
    m_job = job;
    m_language = language;

    m_name->setText(JobPresentation::fileName(job));
    // The whole name and its folder, for a name cut short.
    m_name->setToolTip(FilePathText::text(job.sourcePath));
    m_detail->setText(JobPresentation::fileDetail(job, language));
    const std::optional<QString> outputName = JobPresentation::outputFileName(job);
    m_outputName->setText(outputName.value_or(QString()));
    // Hidden when there is no result, so the name column takes only two lines.
    m_outputName->setVisible(outputName.has_value());

    const JobPresentation::StatusTag tag = JobPresentation::statusTag(job, language);
    m_tag->setTitle(tag.title);
    m_tag->setGlyph(tag.glyph);
    m_tag->setTone(tag.tone);
    m_tag->setShowsProgress(tag.showsProgress);
    m_tag->setToolTip(tag.toolTip);
    m_tag->setAccessibleDescription(tag.toolTip);
    // A failure's reason must be reachable without a pointer.
    m_tag->setFocusPolicy(tag.toolTip.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    // The list keeps its rows' controls in reading order, but a tag it passed over while it took
    // no focus stayed behind: it goes back before the row's buttons.
    if (!tag.toolTip.isEmpty() && m_tag->nextInFocusChain() != m_showButton)
        QWidget::setTabOrder(m_showButton->previousInFocusChain(), m_tag);

    const std::optional<QString> outputSize = JobPresentation::displayedOutputSize(job, language);
    m_progress->setVisible(showsProgress(job));
    // While progress is shown, the size label stays hidden even if an estimate exists.
    m_outputSize->setVisible(!showsProgress(job) && outputSize.has_value());
    if (showsProgress(job)) {
        m_progress->setProgress(job.completedPageCount, job.inputInfo.pageCount);
        m_progress->setAccessibleDescription(JobPresentation::pageProgressValue(job, language));
    } else if (outputSize) {
        m_outputSize->setText(*outputSize);
        m_outputSize->setToolTip(JobPresentation::outputSizeToolTip(job, language));
    }
    // The show button appears only for a job with a written result, matching the check in its
    // click handler.
    m_showButton->setVisible(job.state.result() != nullptr);
    // Runs after the state is set, on every change that passes the early return above.
    refreshTexts(job, language);
}

void JobRow::refreshTexts(const FlattenJob &job, AppLanguage language)
{
    const QString name = JobPresentation::fileName(job);
    setAccessibleName(name);
    setAccessibleDescription(JobPresentation::rowDescription(job, language));
    m_progress->setAccessibleName(L10n::text(QStringLiteral("page_progress"), language));
    // Every row has these buttons: each names its file, so that a list of them can be told apart.
    m_showButton->setLabel(L10n::format(QStringLiteral("show_named_in_folder"), language,
                                        {JobPresentation::outputFileName(job).value_or(name)}));
    m_removeButton->setLabel(L10n::format(QStringLiteral("remove_named_file"), language, {name}));
}

void JobRow::setCurrent(bool current)
{
    // An unchanged value causes no repaint and no accessibility event.
    if (m_current == current)
        return;
    m_current = current;
    update();
    // A Focus event is sent only when the row becomes current and accessibility is active, so
    // assistive technology reads the row the cursor moved to.
    if (current && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void JobRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The card colour is painted first. The current row then gets the hover colour on top, and
    // every row ends in a one-pixel divider line along its bottom edge.
    painter.fillRect(rect(), QuendaTheme::card().resolved(this));
    if (m_current)
        painter.fillRect(rect(), QuendaTheme::hover().resolved(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), QuendaTheme::line().resolved(this));
}

} // namespace pagrex
