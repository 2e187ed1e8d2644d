#include "Commands.h"

#include "ByteCountText.h"
#include "FailureText.h"
#include "Interruption.h"
#include "LeftOutText.h"
#include "PDFRasterizer.h"
#include "ProgressBar.h"

#include <iostream>

namespace pagrex::cli {

namespace {

// Works one file and returns its output line; throws what the engine throws.
using FileCommand = std::string (*)(const Job &, const std::filesystem::path &, const ProgressCallback &);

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

std::string flattenFile(const Job &job, const std::filesystem::path &file, const ProgressCallback &progress)
{
    const std::filesystem::path output = PDFRasterizer::availableOutputURL(file, job.suffix);
    const PDFProcessingResult result =
        PDFRasterizer::rebuild(file, output, job.quality, progress, stopRequested, pageWorkers(job), job.recognition);
    return result.outputURL.string() + "\t" + sizeFields(result.byteCount);
}

std::string estimateFile(const Job &job, const std::filesystem::path &file, const ProgressCallback &progress)
{
    return file.string() + "\t" +
           sizeFields(PDFRasterizer::estimateSize(file, job.quality, progress, stopRequested, pageWorkers(job),
                                                  job.recognition));
}

std::string inspectFile(const Job &, const std::filesystem::path &file, const ProgressCallback &)
{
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
    const ProgressCallback progress = [&progressBar, &file](const PDFProcessingProgress &report) {
        if (report.leftOutParts != 0) {
            progressBar.clear();
            reportOnFile(file,
                         "page " + std::to_string(report.completedPages) + ": " + leftOutText(report.leftOutParts));
        }
        progressBar.update(report);
    };
    bool anyFailed = false;
    for (std::size_t index = 0; index < job.files.size() && !stopRequested(); ++index) {
        file = job.files[index];
        progressBar.startFile(index, file);
        try {
            const std::string line = command(job, file, progress);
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
