#include "PDFRasterizer.h"

#include "FileOperations.h"
#include "RenderedSource.h"
#include "RendererProcess.h"

namespace pagrex::PDFRasterizer {

PDFInputInfo inspect(const std::filesystem::path &path)
{
    // No page workers: the renderer only opens the source and counts its pages.
    const int pageCount = RenderedSource(path, QualityPreset::compact, 0).pageCount();
    return PDFInputInfo{pageCount, FileOperations::byteCount(path)};
}

std::vector<InspectionOutcome> inspectEach(const std::vector<std::filesystem::path> &paths)
{
    std::vector<InspectionOutcome> outcomes;
    std::unique_ptr<RendererProcess> renderer;
    for (const std::filesystem::path &path : paths) {
        try {
            const std::unique_ptr<RegularFile> file = RegularFile::open(path);
            if (!file)
                throw PDFProcessingError(PDFProcessingError::unreadableInput);
            if (!renderer)
                renderer = std::make_unique<RendererProcess>(std::vector<int>{}, RendererProtocol::Kind::inspectEach,
                                                             QualityPreset::compact);
            renderer->sendSource(file->descriptor());
            int pageCount = 0;
            try {
                pageCount = renderer->receivePageCount();
            } catch (const PDFProcessingError &error) {
                // A stopped renderer serves no further file.
                if (error.errorCase() == PDFProcessingError::rendererStopped)
                    renderer.reset();
                throw;
            }
            outcomes.emplace_back(PDFInputInfo{pageCount, FileOperations::byteCount(path)});
        } catch (...) {
            outcomes.emplace_back(std::current_exception());
        }
    }
    return outcomes;
}

} // namespace pagrex::PDFRasterizer
