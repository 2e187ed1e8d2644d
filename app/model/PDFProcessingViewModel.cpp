/*
 * Implements the model's settings, the figures derived from the queue, and edits of the job list.
 * Each setter writes its value through DefaultsStore, clears estimates and emits its signal.
 * Stored values are read back at construction, with fallbacks for anything missing or malformed.
 * Every change of the list goes through setJobs or updateJob, both of which emit jobsChanged, and
 * remove, clearJobs and clearEstimates do nothing while the model is busy.
 */
#include "PDFProcessingViewModel.h"

#include "BatchCancellation.h"
#include "DefaultsStore.h"

#include <QSettings>

#include <algorithm>
#include <iterator>

namespace pagrex {

namespace {

// The keys under which each setting lives in the defaults store; the constructor reads them and
// the setters write them.
const QString qualityKey = QStringLiteral("PagrexQuality");
const QString outputSuffixKey = QStringLiteral("PagrexOutputSuffix");
const QString colourModeKey = QStringLiteral("PagrexColourMode");
const QString searchableTextKey = QStringLiteral("PagrexSearchableText");
const QString recognitionLanguagesKey = QStringLiteral("PagrexSearchableTextLanguages");

// A string_view need not be terminated, so the length is passed explicitly.
QString rawText(std::string_view raw)
{
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

QualityPreset storedQuality(const QSettings &defaults)
{
    const QString text = DefaultsStore::text(defaults, qualityKey).value_or(QString());
    // Any text that fromRawValue does not recognise falls back to balanced.
    return QualityPreset::fromRawValue(text.toStdString()).value_or(QualityPreset::balanced);
}

ColourMode storedColourMode(const QSettings &defaults)
{
    const QString text = DefaultsStore::text(defaults, colourModeKey).value_or(QString());
    return colourModeFromRawValue(text.toStdString()).value_or(ColourMode::colour);
}

QString storedOutputSuffix(const QSettings &defaults)
{
    // When no text is stored, the suffix is -flattened.
    return DefaultsStore::text(defaults, outputSuffixKey).value_or(QStringLiteral("-flattened"));
}

// A list of texts; anything else is no choice.
QStringList storedRecognitionLanguages(const QSettings &defaults)
{
    const QVariant value = defaults.value(recognitionLanguagesKey);
    // A single string or any other type counts as no choice, and so does a list with even one item
    // that is not a string.
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return {};
    QStringList languages;
    for (const QVariant &item : value.toList()) {
        if (item.typeId() != QMetaType::QString)
            return {};
        languages << item.toString();
    }
    return languages;
}

} // namespace

PDFProcessingViewModel::PDFProcessingViewModel(QSettings &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_quality(storedQuality(defaults))
    , m_colourMode(storedColourMode(defaults))
    , m_outputSuffix(storedOutputSuffix(defaults))
    , m_searchableText(defaults.value(searchableTextKey).typeId() == QMetaType::Bool &&
                       defaults.value(searchableTextKey).toBool())
    , m_recognitionLanguages(storedRecognitionLanguages(defaults))
{
    // With one thread, a new run or inspection task waits until the previous one has left the
    // pool.
    m_workers.setMaxThreadCount(1);
}

PDFProcessingViewModel::~PDFProcessingViewModel()
{
    // Cancelling here lets m_workers' destructor, which runs after this body, wait only for the
    // page in progress.
    if (m_workControl)
        m_workControl->cancel();
}

void PDFProcessingViewModel::setQuality(QualityPreset quality)
{
    m_quality = quality;
    DefaultsStore::write(m_defaults, qualityKey, rawText(quality.rawValue()));
    // The value is stored first; clearEstimates does nothing while busy, so a change during a run
    // leaves the run's jobs as they are.
    clearEstimates();
    emit qualityChanged();
}

void PDFProcessingViewModel::setColourMode(ColourMode colourMode)
{
    m_colourMode = colourMode;
    DefaultsStore::write(m_defaults, colourModeKey, rawText(rawValue(colourMode)));
    clearEstimates();
    emit colourModeChanged();
}

void PDFProcessingViewModel::setOutputSuffix(const QString &outputSuffix)
{
    m_outputSuffix = outputSuffix;
    DefaultsStore::write(m_defaults, outputSuffixKey, outputSuffix);
    clearEstimates();
    emit outputSuffixChanged();
}

void PDFProcessingViewModel::setSearchableText(bool searchableText)
{
    m_searchableText = searchableText;
    DefaultsStore::write(m_defaults, searchableTextKey, searchableText);
    clearEstimates();
    emit searchableTextChanged();
}

QStringList PDFProcessingViewModel::recognitionLanguages(AppLanguage language) const
{
    QStringList names;
    // The names come from chosenRecognition, so when none of the stored languages is installed,
    // the list shows the fallback languages.
    for (const std::string &name : chosenRecognition(language).languages)
        names << QString::fromStdString(name);
    return names;
}

TextRecognition PDFProcessingViewModel::chosenRecognition(AppLanguage language) const
{
    std::vector<std::string> chosen;
    for (const QString &name : m_recognitionLanguages)
        chosen.push_back(name.toStdString());
    std::vector<std::string> installed = installedRecognitionLanguages(chosen);
    // No installed choice, including no choice at all, gives the default recognition for the
    // interface language.
    if (installed.empty())
        return defaultTextRecognition(language.rawValue().toStdString());
    return TextRecognition{std::move(installed)};
}

void PDFProcessingViewModel::setRecognitionLanguages(const QStringList &languages)
{
    // An empty list is ignored without a signal, and the stored choice stays as it was.
    if (languages.isEmpty())
        return;
    m_recognitionLanguages = languages;
    DefaultsStore::write(m_defaults, recognitionLanguagesKey, languages);
    clearEstimates();
    emit recognitionLanguagesChanged();
}

TextRecognition PDFProcessingViewModel::textRecognition(AppLanguage language) const
{
    // With searchable text off, an empty TextRecognition is returned without looking at the
    // installed languages.
    return m_searchableText ? chosenRecognition(language) : TextRecognition();
}

void PDFProcessingViewModel::clearErrorMessage()
{
    setErrorMessage(std::nullopt);
}

void PDFProcessingViewModel::addErrorMessage(const QString &message)
{
    // A new message is appended after a blank line: "A" followed by "B" gives "A", an empty line,
    // then "B".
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
    // Adds every job's input size, whatever its state; an empty queue gives 0.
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
        // An estimate takes precedence over a saved size. A single job with neither makes the
        // total unknown: estimates of 100 and 200 plus an unestimated ready job give nullopt.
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

void PDFProcessingViewModel::remove(const QUuid &jobID)
{
    if (isBusy())
        return;
    // The edit is made on a copy, so an unknown id leaves the list alone and emits nothing.
    QList<FlattenJob> remaining = m_jobs;
    if (remaining.removeIf([&](const FlattenJob &job) { return job.id == jobID; }) > 0)
        setJobs(std::move(remaining));
}

void PDFProcessingViewModel::clearEstimates()
{
    if (isBusy())
        return;
    // Every job returns to ready with no estimate and no progress, which also drops a failed job's
    // message. Saved jobs stay saved and show all their pages done.
    QList<FlattenJob> cleared = m_jobs;
    for (FlattenJob &job : cleared) {
        job.estimatedByteCount.reset();
        job.completedPageCount = 0;
        if (job.state.stateCase() == FlattenJobState::Case::saved)
            job.completedPageCount = job.inputInfo.pageCount;
        else
            job.state = FlattenJobState::ready();
    }
    // Nothing is emitted when no job changed.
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
    // An id that is not in the list is ignored without a signal.
    if (job == m_jobs.end())
        return;
    change(*job);
    // Emitted after every change call, even one that altered nothing.
    emit jobsChanged();
}

void PDFProcessingViewModel::setErrorMessage(std::optional<QString> message)
{
    // Emitted on every call, even when the message has not changed.
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

} // namespace pagrex
