#include "FileBatch.h"

#include "RenderedSource.h"

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

namespace pagrex::PDFRasterizer {

FileBatch::FileBatch(std::vector<fs::path> inputPaths, const OutputSettings &settings, int pageWorkers,
                     TextRecognition recognition)
    : m_inputs(std::move(inputPaths))
    , m_settings(settings)
    , m_pageWorkers(std::max(1, pageWorkers))
    , m_recognition(std::move(recognition))
{
    if (!m_settings.isValid())
        throw std::invalid_argument("resolution or JPEG quality out of range");
}

FileBatch::~FileBatch() = default;

std::unique_ptr<RenderedSource> FileBatch::take(std::size_t index, const CancellationQuery &shouldCancel)
{
    const fs::path &path = m_inputs.at(index);
    std::unique_ptr<RenderedSource> source = std::move(m_ahead);
    // A renderer started for a file whose turn was skipped, or for what the name no longer shows
    // (a file saved anew meanwhile, say), ends here: the file is what its name shows in its turn.
    if (source && (m_aheadIndex != index || !source->isStill(path)))
        source.reset();
    if (!source)
        source = std::make_unique<RenderedSource>(path, m_settings, m_pageWorkers, m_recognition);
    source->open(&shouldCancel);
    return source;
}

void FileBatch::startAfter(std::size_t index) noexcept
{
    if (index + 1 >= m_inputs.size())
        return;
    try {
        m_ahead = std::make_unique<RenderedSource>(m_inputs[index + 1], m_settings, m_pageWorkers, m_recognition);
        m_aheadIndex = index + 1;
    } catch (...) {
        // A file that cannot be opened, language data that cannot, or no process to start: its
        // turn tries again, and
        // reports the failure for that file.
        m_ahead.reset();
    }
}

} // namespace pagrex::PDFRasterizer
