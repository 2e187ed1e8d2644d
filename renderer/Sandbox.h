#pragma once

#include <cstddef>

// The renderer's lock-down, entered before it reads a byte of the source. After it the process
// holds nothing of the user's but the descriptors it was given, can open no file, make no
// socket, start no program or process, map no executable memory, and learns nothing of other
// processes or files.
namespace pagrex::Sandbox {

// Standard input and output on /dev/null, and standard error too unless PAGREX_RENDER_DEBUG
// is set: nothing of the user's terminal or pipes stays reachable.
void isolateStandardDescriptors() noexcept;

// Drops every capability, from the bounding and ambient sets too, so that a renderer started
// as root keeps none. False when the process keeps one: the renderer must not go on then.
bool dropCapabilities() noexcept;

// Caps the process's address space at bytes, soft and hard, or leaves a lower cap in place,
// and turns core dumps off. A page that would need more fails its file instead of exhausting
// the machine.
void limitResources(std::size_t bytes) noexcept;

// What enter() does with calls that open files.
enum class FileOpening {
    refused, // by the seccomp filter (EACCES) and by Landlock
    leftToLandlock, // for the test that shows Landlock refusing alone
    fatal, // by the seccomp filter, which kills the process: for the tests that show it opens none
};

// No new privileges, a Landlock domain with no file-system rights where the kernel has
// Landlock (said on standard error when PAGREX_RENDER_DEBUG is set and it has not), then a
// seccomp filter on every thread that allows only what drawing needs: memory that is never
// executable, threads (never processes or namespaces), futexes, reading and writing open
// descriptors, clocks and exit; limits and processor sets of this process only. Opening a file
// fails with EACCES, so that code which merely probes for a file carries on (glibc reads
// /etc/localtime when MuPDF asks for the local time); so does a stat of a path, while a stat
// of a descriptor works; clone3 fails with ENOSYS, so that glibc makes threads with clone. Any
// other call outside the list kills the process. False when no-new-privileges or the filter
// cannot be set: the renderer must not go on then.
bool enter(FileOpening opening = FileOpening::refused) noexcept;

} // namespace pagrex::Sandbox
