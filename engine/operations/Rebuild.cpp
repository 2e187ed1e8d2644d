#include "PDFRasterizer.h"

#include "FileOperations.h"
#include "PDFStreamWriter.h"
#include "RenderedSource.h"
#include "StagingFile.h"
#include "TextLayer.h"

#include <algorithm>
#include <thread>

namespace fs = std::filesystem;

namespace pagrex {

int defaultPageWorkers()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

namespace PDFRasterizer {

namespace {

void report(const ProgressCallback &progress, int completedPages, int totalPages, unsigned leftOutParts = 0)
{
    if (progress)
        progress(PDFProcessingProgress{completedPages, totalPages, leftOutParts});
}

void writePages(RenderedSource &source, PDFStreamWriter &writer, const ProgressCallback &progress,
                const CancellationQuery &shouldCancel)
{
    for (int index = 0; index < source.pageCount(); ++index) {
        if (shouldCancel())
            throw PDFProcessingError(PDFProcessingError::cancelled);
        const RenderedSource::Page page = source.nextPage(shouldCancel);
        // The picture is drawn upright from the media box; the output page keeps the source's
        // rotation so that viewers show it turned the same way as the source.
        writer.addJPEGPage(page.width, page.height, page.userUnit, page.rotation, page.jpeg, page.colours,
                           page.pixelWidth, page.pixelHeight,
                           TextLayer::content(page.words, page.wordsBitmap, page.width, page.height));
        report(progress, index + 1, source.pageCount(), page.leftOutParts);
    }
    if (shouldCancel())
        throw PDFProcessingError(PDFProcessingError::cancelled);
}

} // namespace

PDFProcessingResult rebuild(const fs::path &inputPath, const fs::path &outputPath, QualityPreset quality,
                            const ProgressCallback &progress, const CancellationQuery &shouldCancel, int pageWorkers,
                            const TextRecognition &recognition)
{
    if (FileOperations::resolved(inputPath) == FileOperations::resolved(outputPath))
        throw PDFProcessingError(PDFProcessingError::outputMatchesInput);
    if (FileOperations::itemExists(outputPath))
        throw PDFProcessingError(PDFProcessingError::outputAlreadyExists);
    RenderedSource source(inputPath, quality, std::max(1, pageWorkers), recognition);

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
        report(progress, 0, source.pageCount());
        writePages(source, *writer, progress, shouldCancel);
        writer->finish();
        written = writer->byteCount();
    }

    // Another process may have taken the name during the run (a second run on the same file,
    // say): the finished file then takes the next free one rather than fail after all that work.
    fs::path finalPath = outputPath;
    for (long long n = 2; !staging->moveInto(finalPath, source.permissions()); ++n)
        finalPath = FileOperations::numberedName(outputPath, n);
    return PDFProcessingResult{finalPath, std::int64_t(written), source.pageCount()};
}

std::int64_t estimateSize(const fs::path &inputPath, QualityPreset quality, const ProgressCallback &progress,
                          const CancellationQuery &shouldCancel, int pageWorkers, const TextRecognition &recognition)
{
    RenderedSource source(inputPath, quality, std::max(1, pageWorkers), recognition);
    // The same writer as a rebuild's, counting the bytes it would write.
    const std::unique_ptr<PDFStreamWriter> writer = PDFStreamWriter::createCounter("Pagrex");
    report(progress, 0, source.pageCount());
    writePages(source, *writer, progress, shouldCancel);
    writer->finish();
    return std::int64_t(writer->byteCount());
}

} // namespace PDFRasterizer
} // namespace pagrex
