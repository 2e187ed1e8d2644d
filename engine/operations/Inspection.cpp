/*
 * Reads the page count and byte size of PDFs. inspect opens a single source with no page workers.
 * inspectEach sends each file in turn to one renderer process, created on first need and created
 * again after it stops. It gives one outcome per path, in the paths' order, holding either the
 * file's info or the exception it raised.
 */
#include "PDFRasterizer.h"

#include "Cancellation.h"
#include "FileOperations.h"
#include "RenderedSource.h"
#include "RendererProcess.h"

namespace pagrex::PDFRasterizer {

PDFInputInfo inspect(const std::filesystem::path &path)
{
    // No page workers: the renderer only opens the source and counts its pages.
    RenderedSource source(path, OutputSettings(), 0);
    source.open();
    return PDFInputInfo{source.pageCount(), FileOperations::byteCount(path)};
}

std::vector<InspectionOutcome> inspectEach(const std::vector<std::filesystem::path> &paths,
                                           const CancellationQuery &shouldCancel)
{
    std::vector<InspectionOutcome> outcomes;
    std::unique_ptr<RendererProcess> renderer;
    // An empty query is never called: the check in the loop is skipped and the renderer is given
    // null.
    const CancellationQuery *query = shouldCancel ? &shouldCancel : nullptr;
    for (const std::filesystem::path &path : paths) {
        try {
            if (query)
                stopIfCancelled(shouldCancel, [&renderer] { renderer.reset(); });
            const std::unique_ptr<RegularFile> file = RegularFile::open(path);
            if (!file)
                throw PDFProcessingError(PDFProcessingError::unreadableInput);
            // Created only here, so a list of only unreadable files never creates a renderer.
            if (!renderer)
                renderer = std::make_unique<RendererProcess>(std::vector<int>{}, RendererProtocol::Kind::inspectEach,
                                                             OutputSettings());
            renderer->sendSource(file->descriptor());
            int pageCount = 0;
            try {
                pageCount = renderer->receivePageCount(query);
            } catch (const PDFProcessingError &error) {
                // A stopped renderer serves no further file.
                if (error.errorCase() == PDFProcessingError::rendererStopped)
                    renderer.reset();
                throw;
            }
            outcomes.emplace_back(PDFInputInfo{pageCount, FileOperations::byteCount(path)});
        } catch (const PDFProcessingError &error) {
            // Any other error becomes this file's outcome and the loop goes on; a cancellation
            // fills every remaining slot with it, so three paths cancelled at the second give one
            // info and two cancel errors.
            if (error.errorCase() != PDFProcessingError::cancelled) {
                outcomes.emplace_back(std::current_exception());
                continue;
            }
            // Whatever was not inspected is cancelled with it.
            outcomes.resize(paths.size(), std::current_exception());
            break;
        } catch (...) {
            // Errors of other kinds, such as a failed size read, are kept for this file alone.
            outcomes.emplace_back(std::current_exception());
        }
    }
    return outcomes;
}

} // namespace pagrex::PDFRasterizer
