#pragma once

#include <atomic>
#include <cstddef>
#include <limits>
#include <malloc.h>

namespace pagrex {

// A number of bytes that allocations may hold at once. Thread-safe, so that several threads can
// share one budget. Two kinds are in use: each MuPDF document has its own (ContextAllocator.h),
// so that a hostile page fails alone and never makes an earlier page of another worker fail in
// its place; and the renderer process has one for every allocation it makes, whatever the
// number of page workers (ProcessMemory.h).
class MemoryBudget
{
public:
    // One document's budget. Drawing a page may hold several page-sized layers at once: the
    // page itself, one for each nested transparency group and soft mask, and the buffers of
    // a knockout group. Eight layers of the largest bitmap the engine allows (128 MB each,
    // maximumPixelsPerPage at 4 bytes), plus MuPDF's resource store (64 MiB) and 192 MiB for
    // the document's objects, fonts and the page's display list: 1.25 GiB. Measured: a page
    // of the largest size whose soft mask covers a transparency group holding a knockout group
    // peaks at 1.0 GB at 300 dpi; the pages of the test corpus at 210 MB at most. Files that
    // need more are hostile (a few hundred bytes of nested clips can ask for gigabytes).
    static constexpr std::size_t documentBytes = std::size_t(1280) << 20;
    // The renderer process's budget: one document's, so that the largest page drawn alone gets
    // all its document may hold, plus 128 MiB for what lies outside MuPDF meanwhile: the
    // program's own, the other workers' documents (their resource stores emptied once memory
    // ran short), the pictures waiting to be sent, and after drawing the JPEG encoder's
    // coefficients (96 MB for the largest page, 192 MB with colour at full resolution, when
    // MuPDF holds little more than its bitmap).
    // With the program itself a hostile file takes about 1.5 GB, however many workers draw it.
    static constexpr std::size_t processBytes = documentBytes + (std::size_t(128) << 20);
    static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

    constexpr explicit MemoryBudget(std::size_t limit = documentBytes)
        : m_limit(limit)
    {}
    MemoryBudget(const MemoryBudget &) = delete;
    MemoryBudget &operator=(const MemoryBudget &) = delete;

    // Later requests are held to the new limit; what is taken stays taken.
    void setLimit(std::size_t limit) noexcept { m_limit.store(limit, std::memory_order_relaxed); }

    // Counts bytes as taken unless that would pass the limit; false then, and nothing changes.
    bool take(std::size_t bytes) noexcept;
    // Counts bytes as taken whatever the limit: the little a block turned out larger than asked.
    void takeAnyway(std::size_t bytes) noexcept;
    void giveBack(std::size_t bytes) noexcept;
    std::size_t bytesTaken() const noexcept { return m_taken.load(std::memory_order_relaxed); }

    // Blocks of the C library's allocator, counted with the size it gave them
    // (malloc_usable_size) from allocation until release. allocate() returns a new block of at
    // least size bytes, or null; reallocate() moves block to one of at least size bytes, or
    // returns null and leaves it. A request that would pass the limit gets null without either
    // being called. Nothing here may throw: C code calls in.
    template <typename Allocate> void *allocateWithin(std::size_t size, Allocate allocate) noexcept
    {
        return replaceWithin(0, size, allocate);
    }
    template <typename Reallocate> void *reallocateWithin(void *block, std::size_t size, Reallocate reallocate) noexcept
    {
        return replaceWithin(malloc_usable_size(block), size, reallocate);
    }
    // Gives back what a block counted, before it is freed.
    void giveBackBlock(void *block) noexcept
    {
        if (block)
            giveBack(malloc_usable_size(block));
    }

private:
    // A block of at least size bytes from make(), in place of one that counted before bytes.
    template <typename Make> void *replaceWithin(std::size_t before, std::size_t size, Make make) noexcept;

    std::atomic<std::size_t> m_limit;
    std::atomic<std::size_t> m_taken{0};
};

template <typename Make> void *MemoryBudget::replaceWithin(std::size_t before, std::size_t size, Make make) noexcept
{
    // Grow the count before the block, so that a growth past the budget leaves both as they were.
    const std::size_t growth = size > before ? size - before : 0;
    if (!take(growth))
        return nullptr;
    void *made = make();
    if (!made) {
        giveBack(growth);
        return nullptr;
    }
    const std::size_t counted = before + growth;
    const std::size_t after = malloc_usable_size(made);
    if (after > counted)
        takeAnyway(after - counted);
    else
        giveBack(counted - after);
    return made;
}

} // namespace pagrex
