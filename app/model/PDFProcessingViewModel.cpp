#include "PDFProcessingViewModel.h"

#include "BatchCancellation.h"
#include "DefaultsStore.h"
#include "FilePathText.h"
#include "L10n.h"
#include "LocalizedError.h"
#include "PDFFileChooser.h"
#include "PDFRasterizer.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace pagrex {

namespace {

const QString qualityKey = QStringLiteral("PagrexQuality");
const QString outputSuffixKey = QStringLiteral("PagrexOutputSuffix");

QualityPreset storedQuality(const QSettings &defaults)
{
    const QString text = DefaultsStore::text(defaults, qualityKey).value_or(QString());
    return QualityPreset::fromRawValue(text.toStdString()).value_or(QualityPreset::balanced);
}

QString storedOutputSuffix(const QSettings &defaults)
{
    return DefaultsStore::text(defaults, outputSuffixKey).value_or(QStringLiteral("-flattened"));
}

// The file's path with "." and ".." components removed.
std::filesystem::path standardizedPath(const QUrl &url)
{
    return FilePathText::path(FilePathText::localPath(url)).lexically_normal();
}

} // namespace

PDFProcessingViewModel::PDFProcessingViewModel(QSettings &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_quality(storedQuality(defaults))
    , m_outputSuffix(storedOutputSuffix(defaults))
{
    m_workers.setMaxThreadCount(1);
}

PDFProcessingViewModel::~PDFProcessingViewModel()
{
    if (m_workControl)
        m_workControl->cancel();
}

void PDFProcessingViewModel::setQuality(QualityPreset quality)
{
    m_quality = quality;
    DefaultsStore::write(m_defaults, qualityKey,
                         QString::fromUtf8(quality.rawValue().data(), qsizetype(quality.rawValue().size())));
    clearEstimates();
    emit qualityChanged();
}

void PDFProcessingViewModel::setOutputSuffix(const QString &outputSuffix)
{
    m_outputSuffix = outputSuffix;
    DefaultsStore::write(m_defaults, outputSuffixKey, outputSuffix);
    clearEstimates();
    emit outputSuffixChanged();
}

void PDFProcessingViewModel::clearErrorMessage()
{
    setErrorMessage(std::nullopt);
}

void PDFProcessingViewModel::addErrorMessage(const QString &message)
{
    setErrorMessage(m_errorMessage ? *m_errorMessage + QStringLiteral("\n\n") + message : message);
}

void PDFProcessingViewModel::clearJobs()
{
    if (!isBusy())
        setJobs({});
}

int PDFProcessingViewModel::savedJobCount() const
{
    return int(std::count_if(m_jobs.begin(), m_jobs.end(), [](const FlattenJob &job) {
        return job.state.stateCase() == FlattenJobState::Case::saved;
    }));
}

std::int64_t PDFProcessingViewModel::inputByteCount() const
{
    std::int64_t total = 0;
    for (const FlattenJob &job : m_jobs)
        total += job.inputInfo.byteCount;
    return total;
}

std::optional<std::int64_t> PDFProcessingViewModel::estimatedOutputByteCount() const
{
    if (m_jobs.isEmpty())
        return std::nullopt;
    std::int64_t total = 0;
    for (const FlattenJob &job : m_jobs) {
        if (job.estimatedByteCount)
            total += *job.estimatedByteCount;
        else if (const PDFProcessingResult *result = job.state.result())
            total += result->byteCount;
        else
            return std::nullopt;
    }
    return total;
}

QList<FlattenJob> PDFProcessingViewModel::queuedJobs() const
{
    QList<FlattenJob> queued;
    std::copy_if(m_jobs.begin(), m_jobs.end(), std::back_inserter(queued),
                 [](const FlattenJob &job) { return job.state.isQueued(); });
    return queued;
}

void PDFProcessingViewModel::enqueue(const QList<QUrl> &urls, AppLanguage language)
{
    if (isBusy()) {
        setErrorMessage(L10n::text(QStringLiteral("error_busy"), language));
        return;
    }
    std::unordered_set<std::string> queuedPaths;
    for (const FlattenJob &job : m_jobs)
        queuedPaths.insert(job.sourcePath.lexically_normal().string());

    // Each file in order: a rejection already, or a source to inspect. All sources are
    // inspected by one renderer process, which costs far less than one each.
    struct Candidate
    {
        std::filesystem::path source;
        QString rejection;
    };
    std::vector<Candidate> candidates;
    std::vector<std::filesystem::path> sources;
    for (const QUrl &url : urls) {
        const std::filesystem::path source = standardizedPath(url);
        const QString name = FilePathText::text(source.filename());
        if (FilePathText::text(source.extension()).toLower() != QLatin1String(".pdf")) {
            candidates.push_back(
                {source, name + QStringLiteral(": ") + L10n::text(QStringLiteral("error_not_pdf"), language)});
            continue;
        }
        if (!queuedPaths.insert(source.string()).second)
            continue;
        candidates.push_back({source, QString()});
        sources.push_back(source);
    }
    const std::vector<PDFRasterizer::InspectionOutcome> outcomes = PDFRasterizer::inspectEach(sources);

    QList<FlattenJob> added;
    QStringList rejections;
    std::size_t next = 0;
    for (const Candidate &candidate : candidates) {
        if (!candidate.rejection.isEmpty()) {
            rejections << candidate.rejection;
            continue;
        }
        const PDFRasterizer::InspectionOutcome &outcome = outcomes[next++];
        if (const std::exception_ptr *failure = std::get_if<std::exception_ptr>(&outcome)) {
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

    // One change for the whole list, so adding many files redraws the queue once.
    if (!added.isEmpty())
        setJobs(m_jobs + added);
    if (!rejections.isEmpty())
        setErrorMessage(rejectionMessage(rejections, language));
}

QString PDFProcessingViewModel::rejectionMessage(const QStringList &rejections, AppLanguage language)
{
    // A handful of names keeps the alert on any screen; the rest are counted.
    QStringList lines = rejections.mid(0, listedRejectionCount);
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
    if (isBusy()) {
        setErrorMessage(L10n::text(QStringLiteral("error_busy"), language));
        return;
    }
    if (!m_fileChooser)
        return;
    const QList<QUrl> chosen = m_fileChooser->choosePDFs(L10n::text(QStringLiteral("add_pdfs"), language));
    if (!chosen.isEmpty())
        enqueue(chosen, language);
}

void PDFProcessingViewModel::remove(const QUuid &jobID)
{
    if (isBusy())
        return;
    QList<FlattenJob> remaining = m_jobs;
    if (remaining.removeIf([&](const FlattenJob &job) { return job.id == jobID; }) > 0)
        setJobs(std::move(remaining));
}

void PDFProcessingViewModel::clearEstimates()
{
    if (isBusy())
        return;
    QList<FlattenJob> cleared = m_jobs;
    for (FlattenJob &job : cleared) {
        job.estimatedByteCount.reset();
        job.completedPageCount = 0;
        if (job.state.stateCase() == FlattenJobState::Case::saved)
            job.completedPageCount = job.inputInfo.pageCount;
        else
            job.state = FlattenJobState::ready();
    }
    if (cleared != m_jobs)
        setJobs(std::move(cleared));
}

void PDFProcessingViewModel::setJobs(QList<FlattenJob> jobs)
{
    m_jobs = std::move(jobs);
    emit jobsChanged();
}

void PDFProcessingViewModel::updateJob(const QUuid &id, const std::function<void(FlattenJob &)> &change)
{
    auto job =
        std::find_if(m_jobs.begin(), m_jobs.end(), [&](const FlattenJob &candidate) { return candidate.id == id; });
    if (job == m_jobs.end())
        return;
    change(*job);
    emit jobsChanged();
}

void PDFProcessingViewModel::setErrorMessage(std::optional<QString> message)
{
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

} // namespace pagrex
