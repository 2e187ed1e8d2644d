// Adding files to the view model's queue: checking their names, inspecting them off the main
// thread, and reporting the ones refused.
#include "PDFProcessingViewModel.h"

#include "BatchCancellation.h"
#include "BatchRunPoster.h"
#include "FilePathText.h"
#include "L10n.h"
#include "LocalizedError.h"
#include "PDFFileChooser.h"

#include <QStringList>

#include <unordered_set>

namespace pagrex {

namespace {

// The file's path with "." and ".." components removed.
std::filesystem::path standardizedPath(const QUrl &url)
{
    // Normalizing is purely textual and touches no disk, so "scans/./old/../a.pdf" becomes
    // "scans/a.pdf" while symbolic links stay as written.
    return FilePathText::path(FilePathText::localPath(url)).lexically_normal();
}

} // namespace

// Refused when busy. Each url becomes a candidate, in the order given. A candidate with a refusal
// message is only reported. A path already queued, or repeated in urls, is dropped without a
// message. The rest are inspected, and applyInspection turns them into jobs.
void PDFProcessingViewModel::enqueue(const QList<QUrl> &urls, AppLanguage language)
{
    if (isBusy()) {
        setErrorMessage(L10n::text(QStringLiteral("error_busy"), language));
        return;
    }
    // Filled from the existing queue in the same normalized form, so one file written two ways is
    // still caught as a duplicate.
    std::unordered_set<std::string> queuedPaths;
    for (const FlattenJob &job : m_jobs)
        queuedPaths.insert(job.sourcePath.lexically_normal().string());

    // Candidates and sources are both built in url order; applyInspection depends on this when it
    // pairs each unrefused candidate with the next outcome.
    m_candidates.clear();
    std::vector<std::filesystem::path> sources;
    for (const QUrl &url : urls) {
        const std::filesystem::path source = standardizedPath(url);
        const QString name = FilePathText::text(source.filename());
        // Callers put the PDFs beneath a folder in its place: one that reaches the queue has none.
        std::error_code notFolder;
        // The error_code overload makes a missing path give false instead of throwing, so it falls
        // through to the extension check. That check ignores case: "Scan.PDF" passes, and
        // "notes.txt" gets error_not_pdf.
        const char *refusal = std::filesystem::is_directory(source, notFolder) ? "error_folder_without_pdfs"
                              : FilePathText::text(source.extension()).toLower() != QLatin1String(".pdf")
                                  ? "error_not_pdf"
                                  : nullptr;
        if (refusal) {
            m_candidates.push_back(
                {source, name + QStringLiteral(": ") + L10n::text(QString::fromLatin1(refusal), language)});
            continue;
        }
        // Refused paths are never inserted, so a refused file listed twice is reported twice,
        // while an accepted one listed twice is queued once.
        if (!queuedPaths.insert(source.string()).second)
            continue;
        m_candidates.push_back({source, QString()});
        sources.push_back(source);
    }
    // With nothing to inspect, the outcomes are applied at once. An empty list is enough, because
    // applyInspection reads outcomes only for unrefused candidates.
    if (sources.empty())
        applyInspection({}, language);
    else
        startInspection(std::move(sources), language);
}

// The token in m_workControl lets cancelCurrentWork reach this inspection; m_inspectionFileCount
// holds how many files it covers.
void PDFProcessingViewModel::startInspection(std::vector<std::filesystem::path> sources, AppLanguage language)
{
    m_workIdentifier = QUuid::createUuid();
    auto cancellation = std::make_shared<BatchCancellation>();
    m_workControl = cancellation;
    m_inspectionFileCount = int(sources.size());
    setCancelling(false);
    setInspecting(true);

    // All sources are inspected by one renderer process, which costs far less than one each.
    m_workers.start([this, sources = std::move(sources), cancellation, runIdentifier = m_workIdentifier, language] {
        BatchRunPoster poster(*this, runIdentifier, language);
        // The cancellation check is passed into inspectEach. Its result must hold one outcome per
        // source, in order, because applyInspection indexes it that way.
        poster.inspected(PDFRasterizer::inspectEach(sources, [&cancellation] { return cancellation->isCancelled(); }));
    });
}

void PDFProcessingViewModel::applyInspection(const std::vector<PDFRasterizer::InspectionOutcome> &outcomes,
                                             AppLanguage language)
{
    QList<FlattenJob> added;
    QStringList rejections;
    std::size_t next = 0;
    for (const Candidate &candidate : m_candidates) {
        if (!candidate.rejection.isEmpty()) {
            rejections << candidate.rejection;
            continue;
        }
        // With candidates [a.txt refused, b.pdf, c.pdf], a.txt consumes nothing, and b.pdf and
        // c.pdf take outcomes 0 and 1.
        const PDFRasterizer::InspectionOutcome &outcome = outcomes[next++];
        if (const std::exception_ptr *failure = std::get_if<std::exception_ptr>(&outcome)) {
            // Not inspected: the user stopped before this file.
            if (BatchRun::isCancellation(*failure))
                continue;
            rejections << FilePathText::text(candidate.source.filename()) + QStringLiteral(": ") +
                              localizedError(*failure, language);
            continue;
        }
        FlattenJob job;
        job.inputInfo = std::get<PDFInputInfo>(outcome);
        job.id = QUuid::createUuid();
        job.sourcePath = candidate.source;
        added << job;
    }
    m_candidates.clear();

    // One change for the whole list, so adding many files redraws the queue once.
    if (!added.isEmpty())
        setJobs(m_jobs + added);
    if (!rejections.isEmpty())
        setErrorMessage(rejectionMessage(rejections, language));
    // Only an inspection started by startInspection set this flag; the direct path from enqueue
    // has nothing to reset.
    if (m_isInspecting) {
        m_workControl.reset();
        m_inspectionFileCount = 0;
        setInspecting(false);
        setCancelling(false);
    }
}

QString PDFProcessingViewModel::rejectionMessage(const QStringList &rejections, AppLanguage language)
{
    // A handful of names keeps the alert on any screen; the rest are counted.
    QStringList lines = rejections.mid(0, listedRejectionCount);
    // With exactly one rejection more than listedRejectionCount, the singular "one more" line is
    // used; with more left over, the count is passed to the plural form.
    const qsizetype unlisted = rejections.size() - lines.size();
    if (unlisted > 0) {
        lines << L10n::format(unlisted == 1 ? QStringLiteral("error_files_more_one")
                                            : QStringLiteral("error_files_more"),
                              language, {std::int64_t(unlisted)});
    }
    return L10n::format(QStringLiteral("error_files_rejected"), language, {lines.join(QLatin1Char('\n'))});
}

void PDFProcessingViewModel::choosePDFs(AppLanguage language)
{
    // Checked before the dialog opens, so the user never picks files that would then be refused.
    if (isBusy()) {
        setErrorMessage(L10n::text(QStringLiteral("error_busy"), language));
        return;
    }
    if (!m_fileChooser)
        return;
    const QList<QUrl> chosen = m_fileChooser->choosePDFs(L10n::text(QStringLiteral("add_pdfs"), language));
    // A cancelled dialog returns no urls and leaves the current error message untouched.
    if (!chosen.isEmpty())
        enqueue(chosen, language);
}

void PDFProcessingViewModel::setInspecting(bool value)
{
    // The signal is emitted even when the value does not change.
    m_isInspecting = value;
    emit isInspectingChanged();
}

} // namespace pagrex
