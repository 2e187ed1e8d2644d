#include "PDFRasterizer.h"

#include "FileOperations.h"
#include "RenderedSource.h"

namespace pagrex::PDFRasterizer {

PDFInputInfo inspect(const std::filesystem::path &url)
{
    // No page workers: the renderer only opens the source and counts its pages.
    const int pageCount = RenderedSource(url, QualityPreset::compact, 0).pageCount();
    return PDFInputInfo{pageCount, FileOperations::byteCount(url)};
}

} // namespace pagrex::PDFRasterizer
