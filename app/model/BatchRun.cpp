#include "BatchRun.h"

#include "PDFRasterizer.h"

namespace pagrex::BatchRun {

bool isCancellation(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PDFProcessingError &processingError) {
        return processingError.errorCase() == PDFProcessingError::cancelled;
    } catch (...) {
        return false;
    }
}

namespace {

// Runs work for each target in order until the flag is set or the engine reports a
// cancellation; failures are reported and the run goes on with the next file.
template <typename Work>
void run(const std::vector<Target> &targets, const BatchCancellation &cancellation, Observer &observer, Work work)
{
    bool cancelled = false;
    int failureCount = 0;
    for (const Target &target : targets) {
        if (cancellation.isCancelled()) {
            cancelled = true;
            break;
        }
        std::exception_ptr error;
        try {
            work(target);
        } catch (...) {
            error = std::current_exception();
        }
        if (!error)
            continue;
        if (isCancellation(error)) {
            cancelled = true;
            break;
        }
        ++failureCount;
        observer.failed(target.id, error);
    }
    observer.ended(cancelled, failureCount);
}

ProgressCallback progressReporter(const Target &target, Observer &observer)
{
    return [&observer, id = target.id](const PDFProcessingProgress &progress) {
        observer.pageCompleted(id, progress.completedPages);
    };
}

CancellationQuery cancellationQuery(const BatchCancellation &cancellation)
{
    return [&cancellation] { return cancellation.isCancelled(); };
}

} // namespace

void estimate(const std::vector<Target> &targets, QualityPreset quality, const BatchCancellation &cancellation,
              Observer &observer, const TextRecognition &recognition)
{
    run(targets, cancellation, observer, [&](const Target &target) {
        const std::int64_t byteCount =
            PDFRasterizer::estimateSize(target.sourcePath, quality, progressReporter(target, observer),
                                        cancellationQuery(cancellation), defaultPageWorkers(), recognition);
        observer.estimated(target.id, byteCount);
    });
}

void flatten(const std::vector<Target> &targets, QualityPreset quality, const std::string &suffix,
             const BatchCancellation &cancellation, Observer &observer, const TextRecognition &recognition)
{
    run(targets, cancellation, observer, [&](const Target &target) {
        observer.fileStarted(target.id);
        const std::filesystem::path outputPath = PDFRasterizer::availableOutputURL(target.sourcePath, suffix);
        const PDFProcessingResult result =
            PDFRasterizer::rebuild(target.sourcePath, outputPath, quality, progressReporter(target, observer),
                                   cancellationQuery(cancellation), defaultPageWorkers(), recognition);
        observer.saved(target.id, result);
    });
}

} // namespace pagrex::BatchRun
