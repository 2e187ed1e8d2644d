#pragma once

#include "PDFProcessingError.h"
#include "PDFRecords.h"
#include "QualityPreset.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace pagrex {

// Largest number of pixels of one page's bitmap.
inline constexpr long long maximumPixelsPerPage = 32'000'000;

using ProgressCallback = std::function<void(const PDFProcessingProgress &)>;
// Returns true when the run must stop. Called from the thread running the operation,
// possibly while another thread sets the flag it reads: it must be thread-safe.
using CancellationQuery = std::function<bool()>;

// The flattening engine. Every operation is synchronous and keeps no state; it returns a
// value or throws PDFProcessingError, and passes file-system errors on unchanged as
// std::filesystem::filesystem_error. Operations on different documents may run in parallel.
namespace PDFRasterizer {

// Opens the file and reports its page count and size.
// Throws unreadableInput, encryptedInput (any encryption, also owner-password only),
// emptyDocument, in that order, or the file system's error when its size cannot be read.
PDFInputInfo inspect(const std::filesystem::path &url);

// The first free name beside the source: base + trimmed suffix + ".pdf", then
// base + suffix + "-2.pdf", "-3.pdf"... A trailing ".pdf" in any case is dropped from the
// suffix. Throws unsafeSuffix when the suffix is empty after trimming or holds '/' or ':'.
// Nothing is created: the name is not reserved.
std::filesystem::path availableOutputURL(const std::filesystem::path &sourceURL, std::string_view suffix);

// Writes a PDF whose every page is the JPEG picture of the matching source page, through a
// hidden staging file beside the output that is moved into place (never replacing anything)
// once complete. progress may be empty; it receives N + 1 reports for N pages. shouldCancel
// is asked before each page and once after the last. Every failure or cancellation leaves
// neither staging nor output file behind.
PDFProcessingResult rebuild(const std::filesystem::path &inputURL, const std::filesystem::path &outputURL,
                            QualityPreset quality, const ProgressCallback &progress,
                            const CancellationQuery &shouldCancel);

// The exact flattened size: a full rebuild into the temporary directory, measured and removed.
std::int64_t estimateSize(const std::filesystem::path &inputURL, QualityPreset quality,
                          const ProgressCallback &progress, const CancellationQuery &shouldCancel);

} // namespace PDFRasterizer
} // namespace pagrex
