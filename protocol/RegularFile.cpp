#include "RegularFile.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pagrex {

namespace {

// Reads of a regular file never block anyway; this only keeps the stream's behaviour plain.
bool blocking(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

std::unique_ptr<RegularFile> RegularFile::open(const std::filesystem::path &path)
{
    return openChecked(path, nullptr);
}

std::unique_ptr<RegularFile> RegularFile::adopt(int descriptor)
{
    return adoptChecked(descriptor, nullptr);
}

int RegularFile::descriptor() const
{
    return ::fileno(m_stream);
}

std::unique_ptr<RegularFile> RegularFile::reopened() const
{
    struct stat opened;
    if (::fstat(::fileno(m_stream), &opened) != 0)
        return nullptr;
    // Opening the descriptor's entry in /proc makes a new open file of the same inode.
    return openChecked("/proc/self/fd/" + std::to_string(::fileno(m_stream)), &opened);
}

std::unique_ptr<RegularFile> RegularFile::openChecked(const std::filesystem::path &path, const struct stat *sameAs)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    return adoptChecked(descriptor, sameAs);
}

std::unique_ptr<RegularFile> RegularFile::adoptChecked(int descriptor, const struct stat *sameAs)
{
    struct stat status;
    std::FILE *stream = nullptr;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        (!sameAs || (status.st_dev == sameAs->st_dev && status.st_ino == sameAs->st_ino)) && blocking(descriptor))
        stream = ::fdopen(descriptor, "rb"); // glibc refuses a descriptor not open for reading
    if (!stream) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<RegularFile>(new RegularFile(stream, status.st_mode & 0777));
}

RegularFile::~RegularFile()
{
    std::fclose(m_stream);
}

} // namespace pagrex
