#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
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
    // Takes over an open descriptor, as the renderer gets its source; null (the descriptor
    // closed) when it is not a regular file open for reading.
    static std::unique_ptr<RegularFile> adopt(int descriptor);
    // The same file opened once more, with a read position of its own, so that another thread
    // can read it at the same time: the file this one has open, even if its name now shows
    // another. Null when it cannot be opened.
    std::unique_ptr<RegularFile> reopened() const;
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    std::FILE *stream() const { return m_stream; }
    int descriptor() const;
    // The permission bits (rwx for owner, group and others) the file had when it was opened.
    mode_t permissions() const { return m_permissions; }

private:
    // Opens path; null unless it is a regular file and, when sameAs is given, that very file.
    static std::unique_ptr<RegularFile> openChecked(const std::filesystem::path &path, const struct stat *sameAs);
    static std::unique_ptr<RegularFile> adoptChecked(int descriptor, const struct stat *sameAs);
    RegularFile(std::FILE *stream, mode_t permissions)
        : m_stream(stream)
        , m_permissions(permissions)
    {}

    std::FILE *m_stream;
    mode_t m_permissions;
};

} // namespace pagrex
