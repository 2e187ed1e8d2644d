#pragma once

#include "PDFRecords.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace pagrex {

// Where a queued file stands. saved carries what the flattening wrote, failed the message
// for the user (already localized).
class FlattenJobState
{
public:
    enum class Case { saved, failed, ready, estimating, processing };

    FlattenJobState() = default; // ready

    static FlattenJobState saved(PDFProcessingResult result);
    static FlattenJobState failed(QString message);
    static FlattenJobState ready() { return {}; }
    static FlattenJobState estimating() { return FlattenJobState(Case::estimating); }
    static FlattenJobState processing() { return FlattenJobState(Case::processing); }

    Case stateCase() const { return m_case; }
    // The written file of a saved job; nullptr in every other state.
    const PDFProcessingResult *result() const { return m_result ? &*m_result : nullptr; }
    // The message of a failed job; empty in every other state.
    const QString &message() const { return m_message; }

    // ready or failed: the next flattening run takes the job.
    bool isQueued() const { return m_case == Case::ready || m_case == Case::failed; }
    // estimating or processing: the job belongs to the active run.
    bool isRunning() const { return m_case == Case::estimating || m_case == Case::processing; }

    friend bool operator==(const FlattenJobState &, const FlattenJobState &) = default;

private:
    explicit FlattenJobState(Case stateCase)
        : m_case(stateCase)
    {}

    Case m_case = Case::ready;
    std::optional<PDFProcessingResult> m_result;
    QString m_message;
};

// One file of the queue. A value: the view model owns the list and is its only writer.
struct FlattenJob
{
    QUuid id; // random, fixed when the file is queued
    std::filesystem::path sourcePath; // standardized ("." and ".." removed)
    PDFInputInfo inputInfo; // found when the file was queued
    std::optional<std::int64_t> estimatedByteCount; // latest estimate, or the real size once saved
    int completedPageCount = 0; // pages finished by the run that last touched it
    FlattenJobState state;

    friend bool operator==(const FlattenJob &, const FlattenJob &) = default;
};

} // namespace pagrex
