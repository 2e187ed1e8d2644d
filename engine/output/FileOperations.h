#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// File-system steps of the engine. Failures are std::filesystem::filesystem_error.
namespace pagrex::FileOperations {

// A random version-4 UUID in upper-case text form, 36 characters.
std::string newUUIDString();

// True when anything is at the path: a file, a folder, or a symbolic link even if dangling.
bool itemExists(const std::filesystem::path &path);

// Size in bytes of the item at the path; throws when its attributes cannot be read.
std::int64_t byteCount(const std::filesystem::path &path);

// The path with "." and ".." removed and symbolic links resolved, for the parts that exist.
std::filesystem::path resolved(const std::filesystem::path &path);

// The path with "-" and the number before its extension: "out.pdf", 2 gives "out-2.pdf".
std::filesystem::path numberedName(const std::filesystem::path &path, long long number);

// Moves a file to a name that must still be free; never replaces what is there, even if
// it appeared a moment ago. False, with nothing moved, when something is at the name; throws
// when the move fails otherwise.
bool moveWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to);

// Makes the folder's entries durable (fsync), so that a rename into it survives a crash or a
// power cut. Nothing happens where the folder cannot be opened or its file system cannot sync
// folders; throws when the sync itself fails.
void syncFolder(const std::filesystem::path &folder);

// Removes a file if it is there; errors are ignored because this only tidies up.
void removeQuietly(const std::filesystem::path &path) noexcept;

} // namespace pagrex::FileOperations
