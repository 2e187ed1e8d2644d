#pragma once

#include "PDFRecords.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace pagrex::cli {

// A one-line bar on standard error showing the pages of the current file and which file of
// the run it is, redrawn in place. Draws nothing unless standard error is a terminal.
class ProgressBar
{
public:
    explicit ProgressBar(std::size_t fileCount);
    ~ProgressBar();

    ProgressBar(const ProgressBar &) = delete;
    ProgressBar &operator=(const ProgressBar &) = delete;

    // index counts from 0.
    void startFile(std::size_t index, const std::filesystem::path &file);
    void update(const PDFProcessingProgress &progress);
    // Removes the bar so that other text can be written; the next update draws it again.
    void clear();

private:
    bool m_enabled;
    bool m_shown = false;
    std::size_t m_fileCount;
    std::size_t m_fileIndex = 0;
    std::string m_fileName;
};

} // namespace pagrex::cli
