#pragma once

#include "MuPDFDocument.h"

#include <filesystem>
#include <memory>

namespace pagrex::PDFRasterizer {

struct OpenedSource
{
    std::unique_ptr<MuPDFDocument> document;
    int pageCount = 0;
};

// Opens a source PDF the engine accepts. Throws unreadableInput, encryptedInput or
// emptyDocument, checked in that order: an encrypted empty file is reported as encrypted.
OpenedSource openSource(const std::filesystem::path &url);

} // namespace pagrex::PDFRasterizer
