#pragma once

#include "AppLanguage.h"
#include "BatchRun.h"
#include "ColourMode.h"
#include "FlattenJob.h"
#include "PDFRasterizer.h"
#include "QualityPreset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSettings;

namespace pagrex {

class BatchCancellation;
class BatchRunPoster;
class PDFFileChooser;

// The model behind the queue window and the settings page: the queue of files, the preset
// and output suffix (kept in the defaults store), the runs that estimate and flatten, and
// the one message for the user. Lives on the main thread; every operation is called there.
// Runs, and the inspection of added files, work on a background thread of their own and post
// every change back here.
class PDFProcessingViewModel : public QObject
{
    Q_OBJECT

public:
    // Reads "PagrexQuality", "PagrexColourMode", "PagrexOutputSuffix", "PagrexSearchableText"
    // and "PagrexSearchableTextLanguages" from defaults and writes nothing back.
    // defaults must outlive the model.
    explicit PDFProcessingViewModel(QSettings &defaults, QObject *parent = nullptr);
    // Stops an active run; waits only for the page being rendered.
    ~PDFProcessingViewModel() override;

    // The chooser behind choosePDFs; not owned, must outlive its use. Without one,
    // choosePDFs only refuses a busy model.
    void setFileChooser(PDFFileChooser *chooser) { m_fileChooser = chooser; }

    // Published state. Each property has its change signal below, emitted after every
    // assignment by the model.
    const QList<FlattenJob> &jobs() const { return m_jobs; }
    QualityPreset quality() const { return m_quality; }
    // Stores the preset at once and, while idle, clears every estimate.
    void setQuality(QualityPreset quality);
    ColourMode colourMode() const { return m_colourMode; }
    // Stores the colour mode at once and, while idle, clears every estimate.
    void setColourMode(ColourMode colourMode);
    const QString &outputSuffix() const { return m_outputSuffix; }
    // Stores the suffix as typed at once and, while idle, clears every estimate.
    void setOutputSuffix(const QString &outputSuffix);
    // Whether runs give the pages searchable text, read in recognitionLanguages; off unless
    // stored on.
    bool searchableText() const { return m_searchableText; }
    // Stores the choice at once and, while idle, clears every estimate.
    void setSearchableText(bool searchableText);
    // The languages searchable text is read in, Tesseract's names in the order chosen (the
    // first the main one): those chosen that are installed; when none is, or none was ever
    // chosen, English and the interface language (defaultTextRecognition), which then follow
    // the interface language.
    QStringList recognitionLanguages(AppLanguage language) const;
    // Stores the choice at once and, while idle, clears every estimate. An empty list is
    // refused: at least one language stays chosen.
    void setRecognitionLanguages(const QStringList &languages);
    // What a run started now in language reads: nothing with searchable text off.
    TextRecognition textRecognition(AppLanguage language) const;
    bool isEstimating() const { return m_isEstimating; }
    bool isProcessing() const { return m_isProcessing; }
    // While files being added are inspected; busy as during a run, and cancelled the same way.
    bool isInspecting() const { return m_isInspecting; }
    // How many files the active inspection opens (duplicates and non-PDFs left out); 0 when idle.
    int inspectionFileCount() const { return m_inspectionFileCount; }
    bool isCancelling() const { return m_isCancelling; }
    bool isBusy() const { return m_isEstimating || m_isProcessing || m_isInspecting; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    // For the queue window: its alert was dismissed.
    void clearErrorMessage();
    // For the application: a message from outside the queue (settings that cannot be saved),
    // shown after the one already waiting, if any.
    void addErrorMessage(const QString &message);
    // For the queue window's clear button: empties the queue while idle; does nothing while busy.
    void clearJobs();

    // Derived from jobs.
    int savedJobCount() const;
    std::int64_t inputByteCount() const;
    // The sum of every job's estimate (or saved size); absent when the queue is empty or
    // any job has neither.
    std::optional<std::int64_t> estimatedOutputByteCount() const;
    // The jobs the next flattening run takes (ready or failed), in queue order.
    QList<FlattenJob> queuedJobs() const;

    // Validates and queues file URLs: names must end in .pdf (any case), copies of queued
    // files are skipped, the others are inspected on the background thread, isInspecting
    // meanwhile, and added together in order once all are. Cancelling adds those inspected
    // before it and drops the rest silently. Rejected files are reported in one message at the
    // end: one line each for the first listedRejectionCount, then a count of the others.
    // Refused with a busy message while busy.
    void enqueue(const QList<QUrl> &urls, AppLanguage language);
    // Asks the file chooser for PDFs, then enqueues them.
    void choosePDFs(AppLanguage language);
    // Removes the job while idle; ignored while busy. Never touches files.
    void remove(const QUuid &jobID);

    // Estimates every job, saved ones included; nothing if the queue is empty or a run is active.
    void estimateAll(AppLanguage language);
    // Flattens the queued jobs; nothing if there are none or a run is active.
    void flattenAll(AppLanguage language);
    // Asks the active run to stop at the next page, or the inspection at the next file; nothing
    // if idle or already cancelling.
    void cancelCurrentWork();

    // Page progress of the active or last run over all its files: the pages of the files it has
    // finished (saved, estimated or failed, each counted whole) plus those done of the current
    // file, out of the pages of all its files.
    int runCompletedPageCount() const { return m_runFinishedPageCount + m_runCurrentPageCount; }
    int runPageCount() const { return m_runPageCount; }

    // The identifier of the active or last run; updates of any other run are ignored.
    QUuid workIdentifier() const { return m_workIdentifier; }

    static constexpr int listedRejectionCount = 5;

signals:
    // After every change of the list or of any job in it, page progress included.
    void jobsChanged();
    void qualityChanged();
    void colourModeChanged();
    void outputSuffixChanged();
    void searchableTextChanged();
    void recognitionLanguagesChanged();
    void isEstimatingChanged();
    void isProcessingChanged();
    void isInspectingChanged();
    void isCancellingChanged();
    void errorMessageChanged();
    // After every change of runCompletedPageCount or runPageCount.
    void runProgressChanged();
    // Once per run, after its end has been applied: flags cleared, jobs reset, message set.
    void runEnded(bool cancelled);

private:
    friend class BatchRunPoster;
    enum class RunKind { estimate, flatten };

    // A file to add, in drop order: rejected already, or a source for the inspection.
    struct Candidate
    {
        std::filesystem::path source;
        QString rejection;
    };

    static QString rejectionMessage(const QStringList &rejections, AppLanguage language);
    void startInspection(std::vector<std::filesystem::path> sources, AppLanguage language);
    void setInspecting(bool value);
    // recognitionLanguages, whether searchable text is on or off.
    TextRecognition chosenRecognition(AppLanguage language) const;
    void startRun(RunKind kind, std::vector<BatchRun::Target> targets, AppLanguage language);
    void clearEstimates();
    void resetRunningJobs();
    void setJobs(QList<FlattenJob> jobs);
    void updateJob(const QUuid &id, const std::function<void(FlattenJob &)> &change);
    void setErrorMessage(std::optional<QString> message);
    void setRunning(RunKind kind, bool value);
    void setCancelling(bool value);
    void setRunProgress(int finishedPages, int currentPages);
    void finishRunFile(const QUuid &id);

    // Applying a run's updates (main thread; the poster has checked the run identifier).
    void applyFileStarted(const QUuid &id);
    void applyPageCompleted(const QUuid &id, int completedPages);
    void applyEstimate(const QUuid &id, std::int64_t byteCount);
    void applySaved(const QUuid &id, const PDFProcessingResult &result);
    void applyFailure(const QUuid &id, std::exception_ptr error, AppLanguage language);
    void applyEnd(bool cancelled, int failureCount, AppLanguage language);
    // Adds the candidates, each inspected source with its outcome; sets the rejection message.
    void applyInspection(const std::vector<PDFRasterizer::InspectionOutcome> &outcomes, AppLanguage language);

    QSettings &m_defaults;
    PDFFileChooser *m_fileChooser = nullptr;
    QList<FlattenJob> m_jobs;
    QualityPreset m_quality = QualityPreset::balanced;
    ColourMode m_colourMode = ColourMode::colour;
    QString m_outputSuffix;
    bool m_searchableText = false;
    // As stored, installed or not; empty when none was chosen.
    QStringList m_recognitionLanguages;
    bool m_isEstimating = false;
    bool m_isProcessing = false;
    bool m_isCancelling = false;
    bool m_isInspecting = false;
    int m_inspectionFileCount = 0;
    std::vector<Candidate> m_candidates;
    std::optional<QString> m_errorMessage;
    int m_runPageCount = 0;
    int m_runFinishedPageCount = 0;
    int m_runCurrentPageCount = 0;
    QUuid m_workIdentifier = QUuid::createUuid();
    std::shared_ptr<BatchCancellation> m_workControl;
    // Declared last so that it is destroyed first: its destructor waits for the run's worker.
    QThreadPool m_workers;
};

} // namespace pagrex
