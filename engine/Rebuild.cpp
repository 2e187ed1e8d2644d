/*
 * Rebuilds a PDF as a copy whose pages are JPEG pictures of the source pages, and measures how
 * large that copy would be. rebuild opens the source, streams every rendered page into a hidden
 * staging file beside the output and finishes it. It then moves that file onto the output name
 * without replacing anything. A RemoveOnExit guard deletes the staging file on every path that
 * does not complete the move. estimateSize runs the same rebuild into a temporary file, reads its
 * size and lets its own guard delete it.
 */
#include "PDFRasterizer.h"

#include "FileOperations.h"
#include "OpenedSource.h"
#include "PDFStreamWriter.h"
#include "PageRasterizer.h"

#include <cerrno>

namespace fs = std::filesystem;

namespace pagrex::PDFRasterizer {

namespace {

// Removes a file when the scope ends, unless told it has been moved into place.
class RemoveOnExit
{
public:
    explicit RemoveOnExit(fs::path path)
        : m_path(std::move(path))
    {}
    ~RemoveOnExit()
    {
        if (m_armed)
            FileOperations::removeQuietly(m_path);
    }
    RemoveOnExit(const RemoveOnExit &) = delete;
    RemoveOnExit &operator=(const RemoveOnExit &) = delete;
    // Called only after the file has reached its final place, so the destructor then leaves it
    // alone.
    void disarm() { m_armed = false; }

private:
    fs::path m_path;
    bool m_armed = true;
};

void report(const ProgressCallback &progress, int completedPages, int totalPages)
{
    if (progress)
        progress(PDFProcessingProgress{completedPages, totalPages});
}

void renderPages(OpenedSource &source, PDFStreamWriter &writer, QualityPreset quality, const ProgressCallback &progress,
                 const CancellationQuery &shouldCancel)
{
    // Cancellation is checked before each page and once more after the last, so a request made
    // during the final page still stops before the writer finishes.
    for (int index = 0; index < source.pageCount; ++index) {
        const int pageNumber = index + 1;
        if (shouldCancel())
            throw PDFProcessingError(PDFProcessingError::cancelled);
        // Read before drawing, which rewrites the page's boxes and rotation in memory.
        const std::optional<PageGeometry> geometry = source.document->pageGeometry(index);
        // The negated comparisons also reject NaN widths and heights.
        if (!geometry || !(geometry->mediaBox.width() > 0) || !(geometry->mediaBox.height() > 0))
            throw PDFProcessingError::makeCannotRenderPage(pageNumber);
        const PageBox &mediaBox = geometry->mediaBox;
        const PageImage image = rasterizedImage(*source.document, index, mediaBox, quality, pageNumber);
        // The picture is drawn upright from the media box; the output page keeps the source's
        // rotation so that viewers show it turned the same way as the source.
        writer.addJPEGPage(mediaBox.width(), mediaBox.height(), geometry->rotation, image.jpeg, image.size.width,
                           image.size.height);
        // Progress counts finished pages; rebuild reports 0 before the first page.
        report(progress, pageNumber, source.pageCount);
    }
    if (shouldCancel())
        throw PDFProcessingError(PDFProcessingError::cancelled);
}

} // namespace

PDFProcessingResult rebuild(const fs::path &inputURL, const fs::path &outputURL, QualityPreset quality,
                            const ProgressCallback &progress, const CancellationQuery &shouldCancel)
{
    // The output may not be the input, compared in their resolved forms.
    if (FileOperations::resolved(inputURL) == FileOperations::resolved(outputURL))
        throw PDFProcessingError(PDFProcessingError::outputMatchesInput);
    // Checked before any rendering, so an existing output fails at once.
    if (FileOperations::itemExists(outputURL))
        throw PDFProcessingError(PDFProcessingError::outputAlreadyExists);
    OpenedSource source = openSource(inputURL);

    // Staging beside the output keeps the final move within one directory; the leading dot hides
    // the file from ordinary listings.
    const fs::path stagingURL =
        outputURL.parent_path() / (".Pagrex-staging-" + FileOperations::newUUIDString() + ".pdf");
    RemoveOnExit staging(stagingURL);
    {
        // Scoped so that the writer is destroyed, closing the file, before the output name is
        // checked again and the move happens.
        std::unique_ptr<PDFStreamWriter> writer = PDFStreamWriter::create(stagingURL, "Pagrex");
        if (!writer)
            throw PDFProcessingError(PDFProcessingError::cannotCreateOutput);
        report(progress, 0, source.pageCount);
        renderPages(source, *writer, quality, progress, shouldCancel);
        writer->finish();
    }

    // Checked again because rendering can take long and the name may have been taken in the
    // meantime.
    if (FileOperations::itemExists(outputURL))
        throw PDFProcessingError(PDFProcessingError::outputAlreadyExists);
    try {
        FileOperations::moveWithoutReplacing(stagingURL, outputURL);
    } catch (const fs::filesystem_error &error) {
        // Someone took the name between the check and the move: say so plainly.
        if (error.code() == std::errc::file_exists)
            throw PDFProcessingError(PDFProcessingError::outputAlreadyExists);
        throw;
    }
    staging.disarm();
    return PDFProcessingResult{outputURL, FileOperations::byteCount(outputURL), source.pageCount};
}

std::int64_t estimateSize(const fs::path &inputURL, QualityPreset quality, const ProgressCallback &progress,
                          const CancellationQuery &shouldCancel)
{
    const fs::path estimateURL =
        fs::temp_directory_path() / ("Pagrex-estimate-" + FileOperations::newUUIDString() + ".pdf");
    RemoveOnExit estimate(estimateURL);
    // Any throw from rebuild, cancellation included, passes through while the guard removes the
    // temporary file; on success the file is removed after its size is read.
    rebuild(inputURL, estimateURL, quality, progress, shouldCancel);
    return FileOperations::byteCount(estimateURL);
}

} // namespace pagrex::PDFRasterizer
