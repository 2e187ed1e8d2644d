#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace pagrex {

// The hidden file a rebuild writes beside its output before moving it into place. It is
// readable by its owner only, and an exclusive flock is held on it from before its name
// appears until it has been moved into place or removed: a staging file that nobody holds
// was left by a process that died (a crash, a kill, a power cut) and can go.
class StagingFile
{
public:
    // Creates ".Pagrex-staging-" + a new UUID + ".pdf" in the folder; null when it cannot.
    static std::unique_ptr<StagingFile> create(const std::filesystem::path &folder);
    // Removes the file unless it was moved into place (or the folder no longer lets it), then
    // lets the lock go.
    ~StagingFile();
    StagingFile(const StagingFile &) = delete;
    StagingFile &operator=(const StagingFile &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    // Open for writing; valid as long as this object.
    int descriptor() const { return m_descriptor; }

    // Gives the file the permission bits, less those the umask withholds; moves it
    // to `to`, never replacing anything there; then syncs the folder, so that a crash or power
    // cut cannot lose the new name. False, with nothing moved, when something is at `to`.
    // Throws PDFProcessingError::cannotCreateOutput when the move fails otherwise (the folder
    // no longer lets this user add a name, say; the file is still removed with this object
    // where it can be), std::filesystem::filesystem_error when the folder cannot be synced (the
    // file is in place, but may not survive a power cut).
    bool moveInto(const std::filesystem::path &to, mode_t permissions);

    // Removes the staging files in the folder that this user owns and no live process holds.
    // Errors are ignored: this only tidies up.
    static void removeAbandoned(const std::filesystem::path &folder) noexcept;

private:
    StagingFile(std::filesystem::path path, int descriptor)
        : m_path(std::move(path))
        , m_descriptor(descriptor)
    {}

    std::filesystem::path m_path;
    int m_descriptor;
    bool m_moved = false;
};

} // namespace pagrex
