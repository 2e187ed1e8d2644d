#pragma once

#include <cstddef>

// pagrex-render's allocator: glibc's, with malloc and its kin replaced so that every block the
// process holds counts against its one budget (ProcessMemory.h), whichever thread or library
// asks. MuPDF counts what each document holds (ContextAllocator.h), but the image decoders it
// calls through shared libraries (libopenjp2, libjpeg) and the libraries for fonts and colour
// take their memory from malloc directly: a JPX image of a few hundred bytes can ask for
// gigabytes. A request past the budget fails as one the system cannot meet, with null and
// ENOMEM, and is counted as refused for the thread that made it; so is one the system refuses.
//
// The budget bounds what the process holds from the kernel, not only what the program holds:
// memory glibc keeps after a free counts until it is handed back. glibc keeps freed blocks in
// the arena of the thread that made them, where no other thread reuses them, so page workers
// that peak one after another would otherwise hold the sum of their peaks. Blocks of a
// megabyte or more are mapped one by one, and kept for reuse by any thread in a
// LargeBlockCache; smaller ones count from their free until the arenas are trimmed, which
// happens when the budget runs short, before anything is refused.
namespace pagrex::ProcessAllocator {

// Holds the process to bytes from now on. Called once, before the process starts threads.
void limitTo(std::size_t bytes) noexcept;

} // namespace pagrex::ProcessAllocator
