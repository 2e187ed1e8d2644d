#pragma once

#include "MemoryBudget.h"

#include <cstdint>

// The renderer process's one memory budget, and the requests it refused. pagrex-render counts
// every block of the process against it, whichever thread or library asks (the C library's
// allocator is replaced there: renderer/ProcessAllocator.cpp), and sets its limit at start
// (MemoryBudget::processBytes). In the other programs that link this library nothing is
// counted and nothing refused.
namespace pagrex::ProcessMemory {

// Unlimited until the renderer sets its limit.
MemoryBudget &budget() noexcept;

// Requests of the calling thread refused since it started, for the budget or by the system.
// MuPDF and the image decoders it calls often carry on without what they were refused, so work
// during which this grew may be incomplete. Counted by thread: another thread's refusal takes
// nothing from this one's work, though it may be why this one was refused.
std::uint64_t refusalsOnThisThread() noexcept;
void countRefusal() noexcept;

} // namespace pagrex::ProcessMemory
