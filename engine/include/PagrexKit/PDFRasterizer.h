#pragma once

#include "OutputSettings.h"
#include "PDFProcessingError.h"
#include "PDFRecords.h"
#include "QualityPreset.h"
#include "TextRecognition.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

namespace pagrex {

using ProgressCallback = std::function<void(const PDFProcessingProgress &)>;
// How many pages a rebuild or estimate draws at once unless told: one per core, at least one.
int defaultPageWorkers();

// Returns true when the run must stop. Called from the thread that called the operation,
// possibly while another thread sets the flag it reads: it must be thread-safe. It should
// answer at once: it is also asked while a page is being drawn.
using CancellationQuery = std::function<bool()>;

// The flattening engine. Every operation is synchronous and keeps no state; it returns a
// value or throws. Operations on different documents may run in parallel. No PDF is parsed in
// the calling process: each operation starts a sandboxed renderer process (pagrex-render)
// that draws and encodes the pages, and checks everything it sends back. Callbacks are called
// on the calling thread. A page fails with cannotRenderPage rather than take more than the
// renderer's memory budget for a document (1.25 GiB a page worker).
//
// What every operation may throw, besides the cases each lists:
// - PDFProcessingError::rendererStopped(page) when the renderer crashes, is killed, stays
//   silent past its time limit (120 s for one page) or sends what does not parse or what this
//   process does not believe: a page count over 100,000, another page than the next, a page
//   size that cannot be written, a picture whose JPEG is incomplete or not the size and
//   colours this process expects from the page's size and the preset, a page's failure
//   before the pages or the source's after them. Error texts carry this process's page
//   numbers, never the renderer's;
// - std::filesystem::filesystem_error for the file system's failures, passed on unchanged,
//   and when the renderer program is nowhere to be found;
// - std::system_error when no renderer process can be started (no process or descriptor left);
// - std::bad_alloc when memory runs out, in this process or in the renderer outside a page.
namespace PDFRasterizer {

// Opens the file and reports its page count and size. Only regular files are read: a FIFO,
// a device or a folder is unreadableInput, and opening one never blocks.
// Throws unreadableInput, encryptedInput (any encryption, also owner-password only),
// emptyDocument, in that order, tooManyPages (over 100,000 pages), rendererStopped(0), or
// the file system's error when its size cannot be read.
PDFInputInfo inspect(const std::filesystem::path &url);

// What inspect() gives for one file: its information, or what it would have thrown.
using InspectionOutcome = std::variant<PDFInputInfo, std::exception_ptr>;
// inspect() for each file, in order, through one renderer process for all of them instead of
// one each: starting the renderer costs more than inspecting a small file. A file that stops
// the renderer gets rendererStopped(0), and the files after it a fresh renderer.
// shouldCancel, when given, is asked before each file and every 50 ms while waiting for one,
// so that a yes stops even a file that would never open: that file and every one after it
// then get cancelled, and the outcomes before it stand. One outcome per file, always.
std::vector<InspectionOutcome> inspectEach(const std::vector<std::filesystem::path> &urls,
                                           const CancellationQuery &shouldCancel = {});

// The first free name beside the source: base + trimmed suffix + ".pdf", then
// base + suffix + "-2.pdf", "-3.pdf"... A trailing ".pdf" in any case is dropped from the
// suffix. Throws unsafeSuffix when the suffix is empty after trimming or holds '/' or ':'.
// Nothing is created: the name is not reserved (rebuild takes the next one when another
// process takes it first).
std::filesystem::path availableOutputURL(const std::filesystem::path &sourceURL, std::string_view suffix);

// Writes a PDF whose every page is the JPEG picture of the matching source page, through a
// hidden staging file beside the output that is moved into place (never replacing anything)
// once complete, and the folder synced. Up to pageWorkers pages (at least 1) are drawn and
// encoded at once, on threads of their own, and written strictly in page order; the file does
// not depend on their number, and a failure is that of the first failing page. progress may
// be empty; it receives N + 1 reports for N pages, page k's once pages 1 to k are written.
// shouldCancel is asked before each page, once after the last, and every 50 ms while waiting
// for a page, so that a yes stops even a page that would never finish. Every failure or
// cancellation leaves neither staging nor output file behind (but for a staging file in a
// folder that stopped letting this user remove names during the run, which the next run there
// removes). The staging file is readable by its owner only and held with a flock while it
// exists; each rebuild first removes the staging files in its folder that this user owns and
// no process holds, left by a crash. The output gets the source's permission bits, less those
// the umask withholds. When another process takes the output's name during the run, the file
// gets the next free one, the name with "-2", "-3"... before its extension, and the result's
// outputURL says which. With recognition on, each page also gets the invisible text the
// renderer reads on it (TextRecognition.h); a page where it reads none gets no text; the
// languages' data must be installed (else filesystem_error before any work).
// Throws outputMatchesInput or outputAlreadyExists (the name is taken as the run starts) before
// any work; what inspect() throws for the source; cannotCreateOutput when the staging file
// cannot be made, or cannot be moved into place once finished (the folder stopped letting
// this user add names); cannotRenderPage(page), pageTooLarge(page, 32000001) or
// rendererStopped(page) for the first page that fails; cancelled; the file system's error
// when the output cannot be written (a full disk) or the folder cannot be synced once the
// file is in place.
PDFProcessingResult rebuild(const std::filesystem::path &inputURL, const std::filesystem::path &outputURL,
                            QualityPreset quality, const ProgressCallback &progress,
                            const CancellationQuery &shouldCancel, int pageWorkers = defaultPageWorkers(),
                            const TextRecognition &recognition = {});
// The same, as the settings say: their resolution, JPEG quality and colour mode, and only the
// chosen pages, in source order (progress and the result count those). Black and white pages
// are one bit a pixel in CCITT Group 4, drawn at no less than OutputSettings::blackAndWhiteDpi.
// Throws what the preset's rebuild throws, pagesOutsideDocument (before any page is drawn or
// any file made) when a chosen page is not in the source, and std::invalid_argument for
// settings that are not valid (OutputSettings::isValid()).
PDFProcessingResult rebuild(const std::filesystem::path &inputURL, const std::filesystem::path &outputURL,
                            const OutputSettings &settings, const ProgressCallback &progress,
                            const CancellationQuery &shouldCancel, int pageWorkers = defaultPageWorkers(),
                            const TextRecognition &recognition = {});

// The exact flattened size: every page drawn and encoded as rebuild does it, and the output
// written into a counter of bytes instead of a file, the text layer too when recognition is on.
// Nothing is written anywhere.
// Throws what inspect() throws for the source, and rebuild()'s page failures and cancelled.
std::int64_t estimateSize(const std::filesystem::path &inputURL, QualityPreset quality,
                          const ProgressCallback &progress, const CancellationQuery &shouldCancel,
                          int pageWorkers = defaultPageWorkers(), const TextRecognition &recognition = {});
// The same for the flattened file these settings give, as the settings' rebuild would write it.
std::int64_t estimateSize(const std::filesystem::path &inputURL, const OutputSettings &settings,
                          const ProgressCallback &progress, const CancellationQuery &shouldCancel,
                          int pageWorkers = defaultPageWorkers(), const TextRecognition &recognition = {});

} // namespace PDFRasterizer
} // namespace pagrex
