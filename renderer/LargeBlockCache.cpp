#include "LargeBlockCache.h"

#include "GlibcMalloc.h"
#include "ProcessMemory.h"

namespace pagrex {

bool LargeBlockCache::keep(void *block, std::size_t usable) noexcept
{
    if (usable < smallestBlock || usable > mostBytes)
        return false;
    const std::lock_guard<std::mutex> lock(m_mutex);
    while (m_count == mostBlocks || m_bytes + usable > mostBytes)
        release(0);
    m_blocks[m_count++] = Block{block, usable};
    m_bytes += usable;
    return true;
}

void *LargeBlockCache::take(std::size_t size) noexcept
{
    if (size < smallestBlock)
        return nullptr;
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t best = m_count;
    for (std::size_t index = 0; index < m_count; ++index) {
        const std::size_t usable = m_blocks[index].usable;
        if (usable >= size && usable / 2 <= size && (best == m_count || usable < m_blocks[best].usable))
            best = index;
    }
    if (best == m_count) {
        // Kept blocks too small for this request are given up: pages of a document come in a
        // few sizes, and blocks of other sizes (a colour page's among grey ones) would
        // otherwise stay, resident, until the cache is full.
        for (std::size_t index = m_count; index-- > 0;) {
            if (m_blocks[index].usable < size)
                release(index);
        }
        return nullptr;
    }
    void *block = m_blocks[best].start;
    remove(best);
    return block;
}

void LargeBlockCache::empty() noexcept
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    while (m_count > 0)
        release(m_count - 1);
}

void LargeBlockCache::release(std::size_t index) noexcept
{
    const Block block = m_blocks[index];
    remove(index);
    ProcessMemory::budget().giveBack(block.usable);
    __libc_free(block.start);
}

void LargeBlockCache::remove(std::size_t index) noexcept
{
    m_bytes -= m_blocks[index].usable;
    for (std::size_t next = index + 1; next < m_count; ++next)
        m_blocks[next - 1] = m_blocks[next];
    --m_count;
}

} // namespace pagrex
