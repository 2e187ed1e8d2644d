#include "PDFRasterizer.h"

#include "FileOperations.h"
#include "OpenedSource.h"

namespace pagrex::PDFRasterizer {

PDFInputInfo inspect(const std::filesystem::path &url)
{
    const OpenedSource source = openSource(url);
    return PDFInputInfo{source.pageCount, FileOperations::byteCount(url)};
}

} // namespace pagrex::PDFRasterizer
