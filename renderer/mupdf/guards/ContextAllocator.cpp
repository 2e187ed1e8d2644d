/*
 * Routes MuPDF's malloc, realloc and free through virtual hooks. By default these take from the C
 * library and count each block against a shared MemoryBudget. The ForMuPDF entry points record any
 * null result in m_refused, which stays set until takeRefusal reads and clears it. So a refusal
 * anywhere during a piece of work is seen once that work ends.
 */
#include "ContextAllocator.h"

#include <cstdlib>
#include <utility>

namespace pagrex {

ContextAllocator::ContextAllocator(std::shared_ptr<MemoryBudget> budget)
    : m_budget(std::move(budget))
{}

void *ContextAllocator::allocateForMuPDF(std::size_t size) noexcept
{
    void *block = allocate(size);
    // Sticky: a later success does not clear an earlier refusal.
    m_refused = m_refused || !block;
    return block;
}

void *ContextAllocator::reallocateForMuPDF(void *block, std::size_t size) noexcept
{
    void *moved = reallocate(block, size);
    m_refused = m_refused || !moved;
    return moved;
}

void ContextAllocator::releaseForMuPDF(void *block) noexcept
{
    release(block);
}

bool ContextAllocator::takeRefusal() noexcept
{
    return std::exchange(m_refused, false);
}

void *ContextAllocator::allocate(std::size_t size) noexcept
{
    return allocateCounted(size);
}

void *ContextAllocator::allocateCounted(std::size_t size) noexcept
{
    return m_budget->allocateWithin(size, [size] { return std::malloc(size); });
}

void *ContextAllocator::reallocate(void *block, std::size_t size) noexcept
{
    // A null block means plain allocation, as it does for realloc, so no size is read from a block
    // that does not exist.
    if (!block)
        return allocateCounted(size);
    return m_budget->reallocateWithin(block, size, [block, size] { return std::realloc(block, size); });
}

void ContextAllocator::release(void *block) noexcept
{
    // The count is given back before free, while malloc_usable_size can still read the block.
    m_budget->giveBackBlock(block);
    std::free(block);
}

} // namespace pagrex
