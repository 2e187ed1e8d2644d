/*
 * Drives estimation and flattening runs. Each public entry supplies a per-file step to one shared
 * loop, which owns a single FileBatch over all targets and checks the cancellation flag before
 * each file. The loop sorts any exception into a cancellation, which ends the run, or a failure,
 * which is reported before the loop moves on to the next file. Progress and cancellation reach the
 * engine as callbacks bound by reference to the observer and the flag, so both must outlive the
 * run.
 */
#include "BatchRun.h"

#include "FileBatch.h"
#include "PDFRasterizer.h"

namespace pagrex::BatchRun {

// Only a PDFProcessingError whose case is cancelled counts; every other exception, engine errors
// included, is treated as a failure.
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

// Runs work for each target in order, each file's renderer started while the one before it
// finishes, until the flag is set or the engine reports a cancellation; failures are reported
// and the run goes on with the next file.
template <typename Work>
void run(const std::vector<Target> &targets, const OutputSettings &settings, const TextRecognition &recognition,
         const BatchCancellation &cancellation, Observer &observer, Work work)
{
    // Kept outside the inner block so the end report can be made after the batch is gone.
    bool cancelled = false;
    int failureCount = 0;
    {
        std::vector<std::filesystem::path> sourcePaths;
        for (const Target &target : targets)
            sourcePaths.push_back(target.sourcePath);
        // One batch holds every source path, which lets the engine start the next file's renderer
        // while the current file finishes; it is destroyed when the inner block closes.
        PDFRasterizer::FileBatch batch(std::move(sourcePaths), settings, defaultPageWorkers(), recognition);
        for (std::size_t index = 0; index < targets.size(); ++index) {
            // Checked before each file, so a cancel that arrives between files stops the run
            // without starting the next one.
            if (cancellation.isCancelled()) {
                cancelled = true;
                break;
            }
            // The exception is kept as a pointer so it can be classified and handed to the
            // observer outside the handler.
            std::exception_ptr error;
            try {
                work(batch, index);
            } catch (...) {
                error = std::current_exception();
            }
            if (!error)
                continue;
            // A cancellation raised by the engine mid-file ends the run just as the flag does; it
            // is neither counted nor reported as a failure.
            if (isCancellation(error)) {
                cancelled = true;
                break;
            }
            ++failureCount;
            observer.failed(targets[index].id, error);
        }
        // A renderer started for a file the run did not reach ends here, before the run does.
    }
    // Comes after the batch's block has closed; failureCount counts only the files reported
    // through failed.
    observer.ended(cancelled, failureCount);
}

ProgressCallback progressReporter(const Target &target, Observer &observer)
{
    // The observer is captured by reference and the id by value, so every progress callback needs
    // the observer alive but not the target.
    return [&observer, id = target.id](const PDFProcessingProgress &progress) {
        observer.pageCompleted(id, progress.completedPages);
    };
}

CancellationQuery cancellationQuery(const BatchCancellation &cancellation)
{
    // Captured by reference: the flag object must stay alive for as long as the engine may call
    // this query.
    return [&cancellation] { return cancellation.isCancelled(); };
}

} // namespace

void estimate(const std::vector<Target> &targets, const OutputSettings &settings, const BatchCancellation &cancellation,
              Observer &observer, const TextRecognition &recognition)
{
    run(targets, settings, recognition, cancellation, observer,
        [&](PDFRasterizer::FileBatch &batch, std::size_t index) {
            const Target &target = targets[index];
            const std::int64_t byteCount =
                batch.estimateSize(index, progressReporter(target, observer), cancellationQuery(cancellation));
            observer.estimated(target.id, byteCount);
        });
}

void flatten(const std::vector<Target> &targets, const OutputSettings &settings, const std::string &suffix,
             const BatchCancellation &cancellation, Observer &observer, const TextRecognition &recognition)
{
    run(targets, settings, recognition, cancellation, observer,
        [&](PDFRasterizer::FileBatch &batch, std::size_t index) {
            const Target &target = targets[index];
            // Reported before the output name is chosen, so a file that fails at naming or
            // rebuilding has still started.
            observer.fileStarted(target.id);
            // The free name is looked up per file, after earlier targets' rebuilds have returned.
            const std::filesystem::path outputPath = PDFRasterizer::availableOutputURL(target.sourcePath, suffix);
            const PDFProcessingResult result =
                batch.rebuild(index, outputPath, progressReporter(target, observer), cancellationQuery(cancellation));
            observer.saved(target.id, result);
        });
}

} // namespace pagrex::BatchRun
