#include "ProcessMemory.h"

namespace pagrex::ProcessMemory {

namespace {

// Made before any code runs: the C library allocates before constructors do, and from then on.
constinit MemoryBudget processBudget(MemoryBudget::unlimited);
constinit thread_local std::uint64_t refusalsHere = 0;

} // namespace

MemoryBudget &budget() noexcept
{
    return processBudget;
}

std::uint64_t refusalsOnThisThread() noexcept
{
    return refusalsHere;
}

void countRefusal() noexcept
{
    ++refusalsHere;
}

} // namespace pagrex::ProcessMemory
