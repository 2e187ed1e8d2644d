#pragma once

#include <cstddef>

// The renderer's lock-down, entered before it reads a byte of the source. After it the process
// keeps the descriptors it holds and can open no file, make no socket and start no program.
namespace pagrex::Sandbox {

// Caps the process's address space at bytes, or leaves a lower cap in place. A page that
// would need more fails its file instead of exhausting the machine.
void limitAddressSpace(std::size_t bytes) noexcept;

// No new privileges, a Landlock domain with no file-system rights where the kernel has Landlock
// (said on standard error when PAGREX_RENDER_DEBUG is set and it has not), then a seccomp
// filter that allows only what drawing needs: memory, threads, futexes, reading and writing
// open descriptors, clocks and exit. Opening a file fails with EACCES, so that code which merely
// probes for a file carries on (glibc reads /etc/localtime when MuPDF asks for the local time);
// any other call outside the list kills the process. False when
// no-new-privileges or the filter cannot be set: the renderer must not go on then.
bool enter() noexcept;

} // namespace pagrex::Sandbox
