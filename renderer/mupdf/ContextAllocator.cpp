/*
 * Counts every block MuPDF allocates against a shared MemoryBudget by its usable size rather than
 * the size asked, and refuses any block that would pass the limit. The ForMuPDF entry points also
 * remember a refusal until takeRefusal reads and clears it.
 */
#include "ContextAllocator.h"

#include <cstdlib>
#include <malloc.h>
#include <utility>

namespace pagrex {

ContextAllocator::ContextAllocator(std::shared_ptr<MemoryBudget> budget)
    : m_budget(std::move(budget))
{}

void *ContextAllocator::allocateForMuPDF(std::size_t size) noexcept
{
    void *block = allocate(size);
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
    // Reports whether any allocation or reallocation was refused since the last call, and clears
    // the flag.
    return std::exchange(m_refused, false);
}

void *ContextAllocator::allocate(std::size_t size) noexcept
{
    return allocateCounted(size);
}

void *ContextAllocator::allocateCounted(std::size_t size) noexcept
{
    if (!m_budget->take(size))
        return nullptr;
    void *block = std::malloc(size);
    if (!block) {
        m_budget->giveBack(size);
        return nullptr;
    }
    // Counts the allocator's slack too, so the budget holds each live block's usable size, which
    // is exactly what release gives back.
    m_budget->takeAnyway(malloc_usable_size(block) - size);
    return block;
}

void *ContextAllocator::reallocate(void *block, std::size_t size) noexcept
{
    // A null block allocates, as realloc does.
    if (!block)
        return allocateCounted(size);
    // Grow the count before the block, so that a growth past the budget leaves both as they were.
    const std::size_t before = malloc_usable_size(block);
    const std::size_t growth = size > before ? size - before : 0;
    if (!m_budget->take(growth))
        return nullptr;
    void *moved = std::realloc(block, size);
    if (!moved) {
        m_budget->giveBack(growth);
        return nullptr;
    }
    // The budget now holds the old usable size plus any growth. For example, a block usable to 100
    // grown to 150 counts 150; if realloc returns a block usable to 152, 2 more are taken.
    const std::size_t counted = before + growth;
    const std::size_t after = malloc_usable_size(moved);
    if (after > counted)
        m_budget->takeAnyway(after - counted);
    else
        m_budget->giveBack(counted - after);
    return moved;
}

void ContextAllocator::release(void *block) noexcept
{
    if (block)
        m_budget->giveBack(malloc_usable_size(block));
    std::free(block);
}

} // namespace pagrex
