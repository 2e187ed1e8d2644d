#include "PDFRasterizer.h"

#include "FileOperations.h"
#include "OpenedSource.h"

namespace pagrex::PDFRasterizer {

PDFInputInfo inspect(const std::filesystem::path &url)
{
    const int pageCount = OpenedSource(url).pageCount();
    return PDFInputInfo{pageCount, FileOperations::byteCount(url)};
}

} // namespace pagrex::PDFRasterizer
