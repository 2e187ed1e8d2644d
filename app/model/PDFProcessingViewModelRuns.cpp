// The runs of the view model: starting, applying their updates, ending and cancelling.
#include "PDFProcessingViewModel.h"

#include "BatchCancellation.h"
#include "BatchRunPoster.h"
#include "L10n.h"
#include "LocalizedError.h"

#include <algorithm>

namespace pagrex {

void PDFProcessingViewModel::estimateAll(AppLanguage language)
{
    // Every job is reset and re-estimated, not only queued ones. Earlier estimates and page counts
    // are cleared first.
    if (m_jobs.isEmpty() || isBusy())
        return;
    std::vector<BatchRun::Target> targets;
    // The changes go to a copy, which is published with one setJobs.
    QList<FlattenJob> jobs = m_jobs;
    for (FlattenJob &job : jobs) {
        targets.push_back({job.id, job.sourcePath});
        job.estimatedByteCount.reset();
        job.completedPageCount = 0;
        job.state = FlattenJobState::estimating();
    }
    setJobs(std::move(jobs));
    startRun(RunKind::estimate, std::move(targets), language);
}

void PDFProcessingViewModel::flattenAll(AppLanguage language)
{
    std::vector<BatchRun::Target> targets;
    for (const FlattenJob &job : m_jobs) {
        // Only queued jobs are flattened. Jobs already saved or failed are left out.
        if (job.state.isQueued())
            targets.push_back({job.id, job.sourcePath});
    }
    // Nothing starts if no job is queued or other work is running.
    if (targets.empty() || isBusy())
        return;
    startRun(RunKind::flatten, std::move(targets), language);
}

void PDFProcessingViewModel::startRun(RunKind kind, std::vector<BatchRun::Target> targets, AppLanguage language)
{
    // Set before the run shows as started, so that whoever follows the start reads this run's total.
    m_runPageCount = 0;
    for (const FlattenJob &job : m_jobs) {
        // Each job is compared against every target. Targets of 3 and 5 pages give m_runPageCount
        // = 8. Jobs not targeted do not count.
        if (std::any_of(targets.begin(), targets.end(), [&job](const BatchRun::Target &t) { return t.id == job.id; }))
            m_runPageCount += job.inputInfo.pageCount;
    }
    setRunProgress(0, 0);
    setRunning(kind, true);
    setCancelling(false);
    setErrorMessage(std::nullopt);

    // A new identifier per run goes to the poster, so what the worker posts is tagged with this
    // run.
    m_workIdentifier = QUuid::createUuid();
    auto cancellation = std::make_shared<BatchCancellation>();
    m_workControl = cancellation;

    // The worker gets copies of everything it needs; changing the preset, the colour mode, the
    // suffix or the languages during the run does not affect it.
    OutputSettings settings = OutputSettings::from(m_quality);
    settings.colourMode = m_colourMode;
    const std::string suffix = m_outputSuffix.toStdString();
    const TextRecognition recognition = textRecognition(language);
    // Everything except this is captured by value, and the cancellation is held through its
    // shared_ptr.
    m_workers.start([this, kind, targets = std::move(targets), settings, suffix, recognition, cancellation,
                     runIdentifier = m_workIdentifier, language] {
        BatchRunPoster poster(*this, runIdentifier, language);
        if (kind == RunKind::estimate)
            BatchRun::estimate(targets, settings, *cancellation, poster, recognition);
        else
            BatchRun::flatten(targets, settings, suffix, *cancellation, poster, recognition);
    });
}

void PDFProcessingViewModel::cancelCurrentWork()
{
    // Ignored when idle or already cancelling. The flag is set first; m_workControl can be empty,
    // in which case only the flag changes.
    if (!isBusy() || m_isCancelling)
        return;
    setCancelling(true);
    if (m_workControl)
        m_workControl->cancel();
}

void PDFProcessingViewModel::applyFileStarted(const QUuid &id)
{
    updateJob(id, [](FlattenJob &job) {
        job.completedPageCount = 0;
        job.state = FlattenJobState::processing();
    });
}

void PDFProcessingViewModel::applyPageCompleted(const QUuid &id, int completedPages)
{
    updateJob(id, [completedPages](FlattenJob &job) { job.completedPageCount = completedPages; });
    // The overall progress is the pages of finished files plus this file's completed pages.
    setRunProgress(m_runFinishedPageCount, completedPages);
}

void PDFProcessingViewModel::applyEstimate(const QUuid &id, std::int64_t byteCount)
{
    // Called before updateJob while the job's page count is still known, to move it into the
    // finished total.
    finishRunFile(id);
    updateJob(id, [byteCount](FlattenJob &job) {
        job.estimatedByteCount = byteCount;
        job.completedPageCount = job.inputInfo.pageCount;
        job.state = FlattenJobState::ready();
    });
}

void PDFProcessingViewModel::applySaved(const QUuid &id, const PDFProcessingResult &result)
{
    finishRunFile(id);
    updateJob(id, [&result](FlattenJob &job) {
        job.estimatedByteCount = result.byteCount;
        job.completedPageCount = result.pageCount;
        job.state = FlattenJobState::saved(result);
    });
}

void PDFProcessingViewModel::applyFailure(const QUuid &id, std::exception_ptr error, AppLanguage language)
{
    finishRunFile(id);
    const QString message = localizedError(error, language);
    updateJob(id, [&message](FlattenJob &job) { job.state = FlattenJobState::failed(message); });
}

void PDFProcessingViewModel::applyEnd(bool cancelled, int failureCount, AppLanguage language)
{
    // The kind is taken from the running flags: if estimating is not set, the run is taken to be a
    // flatten.
    const RunKind kind = m_isEstimating ? RunKind::estimate : RunKind::flatten;
    // Files stopped mid-run go back to ready with no completed pages.
    if (cancelled)
        resetRunningJobs();
    setRunning(kind, false);
    setCancelling(false);
    m_workControl.reset();
    if (failureCount > 0) {
        setErrorMessage(L10n::text(kind == RunKind::estimate ? QStringLiteral("error_estimate_failed")
                                                             : QStringLiteral("error_flatten_failed"),
                                   language));
    }
    emit runEnded(cancelled);
}

void PDFProcessingViewModel::resetRunningJobs()
{
    QList<FlattenJob> jobs = m_jobs;
    for (FlattenJob &job : jobs) {
        if (job.state.isRunning()) {
            job.completedPageCount = 0;
            job.state = FlattenJobState::ready();
        }
    }
    // setJobs is called only if some job actually changed, which avoids a needless redraw.
    if (jobs != m_jobs)
        setJobs(std::move(jobs));
}

void PDFProcessingViewModel::setRunning(RunKind kind, bool value)
{
    if (kind == RunKind::estimate) {
        m_isEstimating = value;
        emit isEstimatingChanged();
    } else {
        m_isProcessing = value;
        emit isProcessingChanged();
    }
}

void PDFProcessingViewModel::setRunProgress(int finishedPages, int currentPages)
{
    m_runFinishedPageCount = finishedPages;
    m_runCurrentPageCount = currentPages;
    emit runProgressChanged();
}

void PDFProcessingViewModel::finishRunFile(const QUuid &id)
{
    const auto job =
        std::find_if(m_jobs.begin(), m_jobs.end(), [&id](const FlattenJob &candidate) { return candidate.id == id; });
    // An unknown id leaves progress unchanged. Otherwise, with 8 pages finished and a 5-page file
    // done, progress becomes 13 finished and 0 current.
    if (job != m_jobs.end())
        setRunProgress(m_runFinishedPageCount + job->inputInfo.pageCount, 0);
}

void PDFProcessingViewModel::setCancelling(bool value)
{
    m_isCancelling = value;
    emit isCancellingChanged();
}

} // namespace pagrex
