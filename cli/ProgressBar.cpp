#include "ProgressBar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>

namespace pagrex::cli {

namespace {

constexpr int barWidth = 24;
// For a terminal that does not report its width.
constexpr std::size_t fallbackColumns = 80;

std::size_t terminalColumns()
{
    winsize size = {};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return fallbackColumns;
}

} // namespace

ProgressBar::ProgressBar(std::size_t fileCount)
    : m_enabled(isatty(STDERR_FILENO) == 1)
    , m_fileCount(fileCount)
{}

ProgressBar::~ProgressBar()
{
    clear();
}

void ProgressBar::startFile(std::size_t index, const std::filesystem::path &file)
{
    m_fileIndex = index;
    m_fileName = file.filename().string();
}

void ProgressBar::update(const PDFProcessingProgress &progress)
{
    if (!m_enabled)
        return;
    const int filled = int(progress.fractionCompleted() * barWidth);
    std::string line = "\r[" + std::string(filled, '#') + std::string(barWidth - filled, '-') + "] " +
                       std::to_string(progress.completedPages) + "/" + std::to_string(progress.totalPages) +
                       " pages, file " + std::to_string(m_fileIndex + 1) + " of " + std::to_string(m_fileCount) + ": " +
                       m_fileName;
    // A wrapped line could not be redrawn in place, so the line is cut to the terminal's width:
    // the leading '\r' takes no column, so one column stays free and the cursor never wraps.
    const std::size_t columns = terminalColumns();
    if (line.size() > columns) {
        line.resize(columns);
        // Drop a multi-byte character the cut may have split (and any before it: harmless here).
        while (static_cast<unsigned char>(line.back()) >= 0x80)
            line.pop_back();
    }
    std::cerr << line << "\x1b[K" << std::flush;
    m_shown = true;
}

void ProgressBar::clear()
{
    if (!m_shown)
        return;
    std::cerr << "\r\x1b[K" << std::flush;
    m_shown = false;
}

} // namespace pagrex::cli
