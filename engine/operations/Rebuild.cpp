#include "PDFRasterizer.h"

#include "FileBatch.h"
#include "FileOperations.h"
#include "PDFStreamWriter.h"
#include "RenderedSource.h"
#include "StagingFile.h"
#include "TextLayer.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace pagrex {

int defaultPageWorkers()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

namespace PDFRasterizer {

namespace {

// The source of a document to write, opened once the output has passed its checks.
using SourceOpener = std::function<std::unique_ptr<RenderedSource>()>;
// Called once, when the renderer has a page worker with no page left to draw; may be empty.
using WorkerIdle = std::function<void()>;

void report(const ProgressCallback &progress, int completedPages, int totalPages, unsigned leftOutParts = 0)
{
    if (progress)
        progress(PDFProcessingProgress{completedPages, totalPages, leftOutParts});
}

void requireValid(const OutputSettings &settings)
{
    if (!settings.isValid())
        throw std::invalid_argument("resolution or JPEG quality out of range");
}

std::unique_ptr<RenderedSource> openedNow(const fs::path &inputPath, const OutputSettings &settings, int pageWorkers,
                                          const TextRecognition &recognition)
{
    requireValid(settings);
    auto source = std::make_unique<RenderedSource>(inputPath, settings, std::max(1, pageWorkers), recognition);
    source->open();
    return source;
}

void writePages(RenderedSource &source, PDFStreamWriter &writer, const ProgressCallback &progress,
                const CancellationQuery &shouldCancel, const WorkerIdle &workerIdle)
{
    const int total = source.chosenPageCount();
    bool idleReported = false;
    for (int done = 0; done < total; ++done) {
        if (shouldCancel())
            throw PDFProcessingError(PDFProcessingError::cancelled);
        // The pages not yet received are all the renderer still draws.
        if (workerIdle && !idleReported && total - done < source.pageWorkers()) {
            idleReported = true;
            workerIdle();
        }
        const RenderedSource::Page page = source.nextPage(shouldCancel);
        // The picture is drawn upright from the media box; the output page keeps the source's
        // rotation so that viewers show it turned the same way as the source.
        const std::string text = TextLayer::content(page.words, page.wordsBitmap, page.width, page.height);
        if (page.bilevel)
            writer.addFaxPage(page.width, page.height, page.userUnit, page.rotation, page.picture, page.pixelWidth,
                              page.pixelHeight, text);
        else
            writer.addJPEGPage(page.width, page.height, page.userUnit, page.rotation, page.picture, page.colours,
                               page.pixelWidth, page.pixelHeight, text);
        report(progress, done + 1, total, page.leftOutParts);
    }
    if (shouldCancel())
        throw PDFProcessingError(PDFProcessingError::cancelled);
}

PDFProcessingResult writeDocument(const fs::path &inputPath, const fs::path &outputPath, const SourceOpener &open,
                                  const ProgressCallback &progress, const CancellationQuery &shouldCancel,
                                  const WorkerIdle &workerIdle)
{
    if (FileOperations::resolved(inputPath) == FileOperations::resolved(outputPath))
        throw PDFProcessingError(PDFProcessingError::outputMatchesInput);
    if (FileOperations::itemExists(outputPath))
        throw PDFProcessingError(PDFProcessingError::outputAlreadyExists);
    const std::unique_ptr<RenderedSource> source = open();

    const fs::path folder = outputPath.parent_path();
    // What a crash or a kill left here earlier goes before this run adds its own.
    StagingFile::removeAbandoned(folder);
    const std::unique_ptr<StagingFile> staging = StagingFile::create(folder);
    if (!staging)
        throw PDFProcessingError(PDFProcessingError::cannotCreateOutput);
    std::uint64_t written = 0;
    {
        std::unique_ptr<PDFStreamWriter> writer =
            PDFStreamWriter::create(staging->descriptor(), staging->path(), "Pagrex");
        if (!writer)
            throw PDFProcessingError(PDFProcessingError::cannotCreateOutput);
        report(progress, 0, source->chosenPageCount());
        writePages(*source, *writer, progress, shouldCancel, workerIdle);
        writer->finish();
        written = writer->byteCount();
    }

    // Another process may have taken the name during the run (a second run on the same file,
    // say): the finished file then takes the next free one rather than fail after all that work.
    fs::path finalPath = outputPath;
    for (long long n = 2; !staging->moveInto(finalPath, source->permissions()); ++n)
        finalPath = FileOperations::numberedName(outputPath, n);
    return PDFProcessingResult{finalPath, std::int64_t(written), source->chosenPageCount()};
}

std::int64_t countDocument(RenderedSource &source, const ProgressCallback &progress,
                           const CancellationQuery &shouldCancel, const WorkerIdle &workerIdle)
{
    // The same writer as a rebuild's, counting the bytes it would write.
    const std::unique_ptr<PDFStreamWriter> writer = PDFStreamWriter::createCounter("Pagrex");
    report(progress, 0, source.chosenPageCount());
    writePages(source, *writer, progress, shouldCancel, workerIdle);
    writer->finish();
    return std::int64_t(writer->byteCount());
}

} // namespace

PDFProcessingResult rebuild(const fs::path &inputPath, const fs::path &outputPath, QualityPreset quality,
                            const ProgressCallback &progress, const CancellationQuery &shouldCancel, int pageWorkers,
                            const TextRecognition &recognition)
{
    return rebuild(inputPath, outputPath, OutputSettings::from(quality), progress, shouldCancel, pageWorkers,
                   recognition);
}

PDFProcessingResult rebuild(const fs::path &inputPath, const fs::path &outputPath, const OutputSettings &settings,
                            const ProgressCallback &progress, const CancellationQuery &shouldCancel, int pageWorkers,
                            const TextRecognition &recognition)
{
    requireValid(settings);
    return writeDocument(inputPath, outputPath,
                         [&] { return openedNow(inputPath, settings, pageWorkers, recognition); }, progress,
                         shouldCancel, {});
}

std::int64_t estimateSize(const fs::path &inputPath, QualityPreset quality, const ProgressCallback &progress,
                          const CancellationQuery &shouldCancel, int pageWorkers, const TextRecognition &recognition)
{
    return estimateSize(inputPath, OutputSettings::from(quality), progress, shouldCancel, pageWorkers, recognition);
}

std::int64_t estimateSize(const fs::path &inputPath, const OutputSettings &settings, const ProgressCallback &progress,
                          const CancellationQuery &shouldCancel, int pageWorkers, const TextRecognition &recognition)
{
    return countDocument(*openedNow(inputPath, settings, pageWorkers, recognition), progress, shouldCancel, {});
}

PDFProcessingResult FileBatch::rebuild(std::size_t index, const fs::path &outputPath, const ProgressCallback &progress,
                                       const CancellationQuery &shouldCancel)
{
    return writeDocument(
        m_inputs.at(index), outputPath, [&] { return take(index, shouldCancel); }, progress, shouldCancel,
        [this, index] { startAfter(index); });
}

std::int64_t FileBatch::estimateSize(std::size_t index, const ProgressCallback &progress,
                                     const CancellationQuery &shouldCancel)
{
    return countDocument(*take(index, shouldCancel), progress, shouldCancel, [this, index] { startAfter(index); });
}

} // namespace PDFRasterizer
} // namespace pagrex
