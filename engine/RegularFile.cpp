#include "RegularFile.h"

#include <fcntl.h>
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
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status;
    std::FILE *stream = nullptr;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && blocking(descriptor))
        stream = ::fdopen(descriptor, "rb");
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
