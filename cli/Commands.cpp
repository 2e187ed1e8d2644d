#include "Commands.h"

#include "ByteCountText.h"
#include "FailureText.h"
#include "FileBatch.h"
#include "Interruption.h"
#include "LeftOutText.h"
#include "PDFRasterizer.h"
#include "ProgressBar.h"

#include <iostream>

namespace pagrex::cli {

namespace {

// Works the job's file at index and returns its output line; throws what the engine throws.
using FileCommand = std::string (*)(const Job &, PDFRasterizer::FileBatch &, std::size_t index,
                                    const ProgressCallback &);

bool stopRequested()
{
    return Interruption::requested();
}

int pageWorkers(const Job &job)
{
    return job.jobs > 0 ? job.jobs : defaultPageWorkers();
}

std::string sizeFields(std::int64_t bytes)
{
    return byteCountText(bytes) + "\t" + std::to_string(bytes) + " bytes";
}

std::string flattenFile(const Job &job, PDFRasterizer::FileBatch &batch, std::size_t index,
                        const ProgressCallback &progress)
{
    const std::filesystem::path output = PDFRasterizer::availableOutputURL(job.files[index], job.suffix);
    const PDFProcessingResult result = batch.rebuild(index, output, progress, stopRequested);
    return result.outputURL.string() + "\t" + sizeFields(result.byteCount);
}

std::string estimateFile(const Job &job, PDFRasterizer::FileBatch &batch, std::size_t index,
                         const ProgressCallback &progress)
{
    return job.files[index].string() + "\t" + sizeFields(batch.estimateSize(index, progress, stopRequested));
}

std::string inspectFile(const Job &job, PDFRasterizer::FileBatch &, std::size_t index, const ProgressCallback &)
{
    const std::filesystem::path &file = job.files[index];
    const PDFInputInfo info = PDFRasterizer::inspect(file);
    return file.string() + "\t" + std::to_string(info.pageCount) + (info.pageCount == 1 ? " page\t" : " pages\t") +
           sizeFields(info.byteCount);
}

// A line about one file on standard error: why it failed, or what one of its pages was drawn
// without.
void reportOnFile(const std::filesystem::path &file, const std::string &message)
{
    std::cerr << "pagrex-cli: " << file.string() << ": " << message << std::endl;
}

ExitStatus runFiles(const Job &job, FileCommand command)
{
    Interruption::install();
    ProgressBar progressBar(job.files.size());
    std::filesystem::path file;
    const ProgressCallback progress = [&progressBar, &file, &job](const PDFProcessingProgress &report) {
        if (report.leftOutParts != 0) {
            // The page's number in the source, also when only some pages are kept.
            const int page = job.pages.pageNumberAt(report.completedPages - 1);
            progressBar.clear();
            reportOnFile(file, "page " + std::to_string(page) + ": " + leftOutText(report.leftOutParts));
        }
        progressBar.update(report);
    };
    bool anyFailed = false;
    // The next file's renderer starts while one file finishes; nothing starts for inspect.
    PDFRasterizer::FileBatch batch(job.files, job.outputSettings(), pageWorkers(job), job.recognition);
    for (std::size_t index = 0; index < job.files.size() && !stopRequested(); ++index) {
        file = job.files[index];
        progressBar.startFile(index, file);
        try {
            const std::string line = command(job, batch, index, progress);
            progressBar.clear();
            std::cout << line << std::endl;
        } catch (const std::exception &error) {
            // Whatever one file throws fails that file alone; the engine has cleaned up behind it.
            progressBar.clear();
            reportOnFile(file, failureText(error));
            anyFailed = true;
        }
    }
    if (!std::cout) {
        // Result lines that never arrived (say, a full disk behind a redirect) are a failure too.
        std::cerr << "pagrex-cli: cannot write to standard output" << std::endl;
        anyFailed = true;
    }
    if (stopRequested())
        return exitInterrupted;
    return anyFailed ? exitSomeFilesFailed : exitSuccess;
}

} // namespace

ExitStatus runJob(const Job &job)
{
    switch (job.command) {
    case Command::help: std::cout << helpText(); return exitSuccess;
    case Command::version: std::cout << "pagrex-cli " << PAGREX_VERSION << '\n'; return exitSuccess;
    case Command::flatten: return runFiles(job, flattenFile);
    case Command::estimate: return runFiles(job, estimateFile);
    case Command::inspect: return runFiles(job, inspectFile);
    }
    return exitUsageError;
}

} // namespace pagrex::cli
