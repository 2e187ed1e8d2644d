#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/types.h>

namespace pagrex {

// A file open for reading that is known to be a regular file. Only regular files are PDFs:
// a FIFO would block the open or MuPDF's first read forever, and a device such as /dev/zero
// feeds MuPDF's repair endlessly. The file is opened without blocking and the check is made
// on the opened descriptor, so that nothing can swap the file between check and use.
class RegularFile
{
public:
    // Null when the path cannot be opened or is not a regular file.
    static std::unique_ptr<RegularFile> open(const std::filesystem::path &path);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    std::FILE *stream() const { return m_stream; }
    // The permission bits (rwx for owner, group and others) the file had when it was opened.
    mode_t permissions() const { return m_permissions; }

private:
    RegularFile(std::FILE *stream, mode_t permissions)
        : m_stream(stream)
        , m_permissions(permissions)
    {}

    std::FILE *m_stream;
    mode_t m_permissions;
};

} // namespace pagrex
