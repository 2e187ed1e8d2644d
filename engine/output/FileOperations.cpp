/*
 * Linux file-system steps for placing a finished output. They cover existence checks that look at
 * links themselves, numbered names for collisions, a move that refuses to replace anything, and a
 * folder sync so that the move survives a crash.
 */
#include "FileOperations.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pagrex::FileOperations {

std::string newUUIDString()
{
    std::random_device device;
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char &b : bytes)
        b = static_cast<unsigned char>(byte(device));
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // RFC 4122 variant

    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

bool itemExists(const fs::path &path)
{
    std::error_code error;
    // symlink_status looks at a link itself, so a dangling link counts as present; other errors
    // give none, and so false.
    fs::file_type type = fs::symlink_status(path, error).type();
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

std::int64_t byteCount(const fs::path &path)
{
    return static_cast<std::int64_t>(fs::file_size(path));
}

fs::path resolved(const fs::path &path)
{
    // weakly_canonical resolves the part that exists and normalises the rest, so an output not yet
    // created can still be compared with its source.
    return fs::weakly_canonical(fs::absolute(path));
}

fs::path numberedName(const fs::path &path, long long number)
{
    // Only the last extension moves: "a.tar.gz" with 3 gives "a.tar-3.gz".
    return path.parent_path() / (path.stem().string() + "-" + std::to_string(number) + path.extension().string());
}

bool moveWithoutReplacing(const fs::path &from, const fs::path &to)
{
    // RENAME_NOREPLACE makes the check and the move one step, so a file that appears in between is
    // never overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    int error = errno;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing name just as well.
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
        error = errno;
    }
    // EEXIST from either route means the name is taken; false lets the caller try another name.
    if (error == EEXIST)
        return false;
    throw fs::filesystem_error("cannot move the finished file into place", from, to,
                               std::error_code(error, std::generic_category()));
}

void syncFolder(const fs::path &folder)
{
    // An empty folder, as the parent_path of a bare file name, means the current directory.
    const fs::path directory = folder.empty() ? fs::path(".") : folder;
    // A folder this process may write but not read cannot be opened to sync: nothing to do.
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    // errno is read before close, which may change it.
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    // EINVAL: a file system that does not sync folders, where there is nothing more to do.
    if (error != 0 && error != EINVAL)
        throw fs::filesystem_error("cannot save the folder's new entry to disk", directory,
                                   std::error_code(error, std::generic_category()));
}

void removeQuietly(const fs::path &path) noexcept
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace pagrex::FileOperations
