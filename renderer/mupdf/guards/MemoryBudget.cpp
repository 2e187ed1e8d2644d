/*
 * Keeps the taken count with relaxed atomics. take admits bytes only while the total stays within
 * the limit; takeAnyway and giveBack adjust the count whatever the limit.
 */
#include "MemoryBudget.h"

namespace pagrex {

bool MemoryBudget::take(std::size_t bytes) noexcept
{
    const std::size_t limit = m_limit.load(std::memory_order_relaxed);
    std::size_t taken = m_taken.load(std::memory_order_relaxed);
    do {
        // Written as limit - bytes so the test cannot overflow: with limit 100 and bytes 30, taken
        // 71 is refused and 70 admitted. A failed exchange reloads taken and tests again.
        if (bytes > limit || taken > limit - bytes)
            return false;
    } while (!m_taken.compare_exchange_weak(taken, taken + bytes, std::memory_order_relaxed));
    return true;
}

void MemoryBudget::takeAnyway(std::size_t bytes) noexcept
{
    m_taken.fetch_add(bytes, std::memory_order_relaxed);
}

void MemoryBudget::giveBack(std::size_t bytes) noexcept
{
    m_taken.fetch_sub(bytes, std::memory_order_relaxed);
}

} // namespace pagrex
