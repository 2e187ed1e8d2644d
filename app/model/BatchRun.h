#pragma once

#include "BatchCancellation.h"
#include "OutputSettings.h"
#include "PDFRecords.h"
#include "TextRecognition.h"

#include <QUuid>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace pagrex {

// The background side of a run: works through its files one after another with the engine
// (each file's renderer started while the file before it finishes) and reports every step to
// an observer, on the worker's thread, in order.
namespace BatchRun {

// One file of a run, copied from its job when the run starts.
struct Target
{
    QUuid id;
    std::filesystem::path sourcePath;
};

// Receives a run's reports; the reports of one run arrive in the order listed for each file,
// and ended comes last. A file interrupted by cancellation gets no result report.
class Observer
{
public:
    virtual ~Observer() = default;
    virtual void fileStarted(const QUuid &id) = 0; // flattening runs only
    virtual void pageCompleted(const QUuid &id, int completedPages) = 0;
    virtual void estimated(const QUuid &id, std::int64_t byteCount) = 0;
    virtual void saved(const QUuid &id, const PDFProcessingResult &result) = 0;
    virtual void failed(const QUuid &id, std::exception_ptr error) = 0;
    virtual void ended(bool cancelled, int failureCount) = 0;
};

// Whether the error is the engine's report of a cancellation rather than a failure.
bool isCancellation(const std::exception_ptr &error);

// Measures the flattened size of each target.
// With recognition on, the pages get searchable text (TextRecognition.h), estimated or written.
void estimate(const std::vector<Target> &targets, const OutputSettings &settings, const BatchCancellation &cancellation,
              Observer &observer, const TextRecognition &recognition = {});

// Flattens each target to the first free name for suffix beside it.
void flatten(const std::vector<Target> &targets, const OutputSettings &settings, const std::string &suffix,
             const BatchCancellation &cancellation, Observer &observer, const TextRecognition &recognition = {});

} // namespace BatchRun
} // namespace pagrex
