#pragma once

#include "PDFRasterizer.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace pagrex::PDFRasterizer {

class RenderedSource;

// The files of a batch, flattened or estimated one after another as rebuild() and
// estimateSize() do it, with each file's renderer started ahead of its turn: as soon as the
// file being worked leaves one of its page workers without a page, the next file's renderer
// is started, and opens and draws that file on the idle core while the current one finishes
// and is written and synced. The start of a process, its sandbox and its colour profiles then
// overlap the file before instead of following it. Each file still gets a renderer of its own
// (no renderer sees two files), and at most two run at once. With one page worker nothing is
// started ahead.
//
// Files are taken in rising order of their index; one whose turn is skipped is not worked,
// and a renderer started for it ends. What goes wrong starting a file ahead is left for its
// turn, when it is opened again and the failure is reported for that file; so is a file whose
// name shows another file by its turn than the one opened ahead. Use the batch from one
// thread only: renderers end with the thread that started them. Destroying it ends a renderer
// started ahead, and waits for it.
class FileBatch
{
public:
    // Throws std::invalid_argument for settings that are not valid (OutputSettings::isValid()).
    // With recognition on, every file's pages get their text, as rebuild() gives them.
    FileBatch(std::vector<std::filesystem::path> inputURLs, const OutputSettings &settings,
              int pageWorkers = defaultPageWorkers(), TextRecognition recognition = {});
    ~FileBatch();
    FileBatch(const FileBatch &) = delete;
    FileBatch &operator=(const FileBatch &) = delete;

    // rebuild() of the file at index into outputURL, with the batch's settings, page workers and recognition,
    // but for one thing: shouldCancel is also asked while the renderer opens the source.
    // Throws what rebuild() throws, and std::out_of_range for an index past the last file.
    PDFProcessingResult rebuild(std::size_t index, const std::filesystem::path &outputURL,
                                const ProgressCallback &progress, const CancellationQuery &shouldCancel);
    // estimateSize() of the file at index, as rebuild() above.
    std::int64_t estimateSize(std::size_t index, const ProgressCallback &progress,
                              const CancellationQuery &shouldCancel);

private:
    // The file at index, opened: the renderer started ahead for it when there is one and the
    // name still shows that file, else a renderer started now. Any other started ahead ends.
    std::unique_ptr<RenderedSource> take(std::size_t index, const CancellationQuery &shouldCancel);
    // Starts the renderer of the file after index, if any; a failure leaves it for its turn.
    void startAfter(std::size_t index) noexcept;

    std::vector<std::filesystem::path> m_inputs;
    OutputSettings m_settings;
    int m_pageWorkers;
    TextRecognition m_recognition;
    std::unique_ptr<RenderedSource> m_ahead;
    std::size_t m_aheadIndex = 0;
};

} // namespace pagrex::PDFRasterizer
