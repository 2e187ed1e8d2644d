#include "StagingFile.h"

#include "FileOperations.h"
#include "PDFProcessingError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pagrex {

namespace {

constexpr std::string_view namePrefix = ".Pagrex-staging-";
constexpr std::string_view nameSuffix = ".pdf";
constexpr mode_t ownerOnly = 0600;

bool isStagingName(std::string_view name)
{
    return name.size() > namePrefix.size() + nameSuffix.size() && name.substr(0, namePrefix.size()) == namePrefix &&
           name.substr(name.size() - nameSuffix.size()) == nameSuffix;
}

// An unnamed file in the folder, locked, then linked under the name: the name never shows
// a file that nobody holds. -1 where the file system has no unnamed files or /proc is missing.
int createLockedThenNamed(const fs::path &folder, const fs::path &path)
{
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, ownerOnly);
    if (descriptor < 0)
        return -1;
    ::flock(descriptor, LOCK_EX | LOCK_NB); // nobody else can see the file yet
    // Linking a descriptor by /proc needs no privilege, unlike AT_EMPTY_PATH.
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Elsewhere the name shows for the moment between creating and locking. A file system without
// flock is written unlocked: removeAbandoned cannot lock such files either, so leaves them be.
int createThenLocked(const fs::path &path)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly);
    if (descriptor < 0)
        return -1;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // Another process took it for abandoned in that moment and is removing it.
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// The umask, read without setting it: umask() can only read it by changing it, which would
// race with other threads creating files. Nothing where /proc does not say (Linux < 4.7).
std::optional<mode_t> currentUmask()
{
    std::FILE *status = std::fopen("/proc/self/status", "re");
    if (!status)
        return std::nullopt;
    std::optional<mode_t> umask;
    char line[256];
    while (!umask && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "Umask:", 6) == 0)
            umask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
    }
    std::fclose(status);
    return umask;
}

void removeIfAbandoned(const fs::path &path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat opened, named;
    // Remove it only while holding it, and only if the name still shows the file that was locked.
    // Only this user's own: another's, in a folder both may write, is none of this run's business
    // even where the superuser could remove it.
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    ::close(descriptor);
}

} // namespace

std::unique_ptr<StagingFile> StagingFile::create(const fs::path &folder)
{
    const fs::path directory = folder.empty() ? fs::path(".") : folder;
    fs::path path = directory / (std::string(namePrefix) + FileOperations::newUUIDString() + std::string(nameSuffix));
    int descriptor = createLockedThenNamed(directory, path);
    if (descriptor < 0)
        descriptor = createThenLocked(path);
    if (descriptor < 0)
        return nullptr;
    return std::unique_ptr<StagingFile>(new StagingFile(std::move(path), descriptor));
}

StagingFile::~StagingFile()
{
    // Removed while still held, so that nobody sees it unheld under its name.
    if (!m_moved)
        FileOperations::removeQuietly(m_path);
    ::close(m_descriptor);
}

bool StagingFile::moveInto(const fs::path &to, mode_t permissions)
{
    // Without a umask to go by, or on a file system without permissions, the file keeps the
    // owner-only bits: nothing is exposed.
    if (const std::optional<mode_t> umask = currentUmask())
        ::fchmod(m_descriptor, permissions & 0777 & ~*umask);
    try {
        if (!FileOperations::moveWithoutReplacing(m_path, to))
            return false;
    } catch (const fs::filesystem_error &) {
        throw PDFProcessingError(PDFProcessingError::cannotCreateOutput);
    }
    m_moved = true;
    FileOperations::syncFolder(to.parent_path());
    return true;
}

void StagingFile::removeAbandoned(const fs::path &folder) noexcept
{
    try {
        std::error_code error;
        for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end; !error && entry != end;
             entry.increment(error)) {
            if (isStagingName(entry->path().filename().native()))
                removeIfAbandoned(entry->path());
        }
    } catch (...) {
        // Out of memory while listing: the tidying waits for the next run.
    }
}

} // namespace pagrex
