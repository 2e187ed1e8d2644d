/*
 * Keeps a lock-free count of bytes held against a fixed limit.
 */
#include "MemoryBudget.h"

namespace pagrex {

bool MemoryBudget::take(std::size_t bytes) noexcept
{
    std::size_t taken = m_taken.load(std::memory_order_relaxed);
    do {
        // Written as a subtraction so the check cannot overflow; a failed compare_exchange reloads
        // taken and retries.
        if (bytes > m_limit || taken > m_limit - bytes)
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
