// The C library's allocator, replaced for the renderer as ProcessAllocator.h says. glibc's
// manual allows replacing these functions; its own are reached through the names it exports
// for that (GlibcMalloc.h). Blocks stay glibc's, so malloc_usable_size and malloc_trim need no
// replacing. Nothing here may allocate or throw.
#include "ProcessAllocator.h"

#include "GlibcMalloc.h"
#include "LargeBlockCache.h"
#include "ProcessMemory.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <malloc.h>
#include <mutex>

namespace {

using namespace pagrex;

// At most this much free memory stays at the top of an arena; more is handed back at once.
constexpr int mostKeptAtArenaTop = 8 << 20;

constinit LargeBlockCache largeBlocks;
// Bytes freed into glibc's arenas since they were last trimmed: still counted, since glibc may
// keep them. What was reused since counts twice until the next trim.
constinit std::atomic<std::size_t> keptByArenas{0};
constinit std::mutex relief;

// Hands back to the kernel what glibc and the cache keep, and gives back what it counted.
void relieve() noexcept
{
    const std::lock_guard<std::mutex> lock(relief);
    if (const std::size_t kept = keptByArenas.exchange(0, std::memory_order_relaxed)) {
        malloc_trim(0);
        ProcessMemory::budget().giveBack(kept);
    }
    largeBlocks.empty();
}

void *refused() noexcept
{
    ProcessMemory::countRefusal();
    errno = ENOMEM;
    return nullptr;
}

// What attempt returns, tried again once the budget is relieved; refused if null both times.
template <typename Attempt> void *withRelief(Attempt attempt) noexcept
{
    void *block = attempt();
    if (!block) {
        relieve();
        block = attempt();
    }
    return block ? block : refused();
}

template <typename Allocate> void *counted(std::size_t size, Allocate allocate) noexcept
{
    return withRelief([size, allocate] { return ProcessMemory::budget().allocateWithin(size, allocate); });
}

bool isPowerOfTwo(std::size_t number)
{
    return number != 0 && (number & (number - 1)) == 0;
}

} // namespace

namespace pagrex::ProcessAllocator {

void limitTo(std::size_t bytes) noexcept
{
    // Fixed thresholds: glibc would otherwise raise them as it sees large blocks freed.
    mallopt(M_MMAP_THRESHOLD, int(LargeBlockCache::smallestBlock));
    mallopt(M_TRIM_THRESHOLD, mostKeptAtArenaTop);
    ProcessMemory::budget().setLimit(bytes);
}

} // namespace pagrex::ProcessAllocator

extern "C" {

void *malloc(std::size_t size) noexcept
{
    if (void *kept = largeBlocks.take(size))
        return kept;
    return counted(size, [size] { return __libc_malloc(size); });
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes))
        return refused();
    return counted(bytes, [count, size] { return __libc_calloc(count, size); });
}

void *realloc(void *block, std::size_t size) noexcept
{
    if (!block)
        return malloc(size);
    // What glibc's realloc does with a size of 0.
    if (size == 0) {
        free(block);
        return nullptr;
    }
    const bool fromArena = !GlibcMalloc::isMapped(block);
    const std::size_t before = malloc_usable_size(block);
    void *moved = withRelief([block, size] {
        return ProcessMemory::budget().reallocateWithin(block, size,
                                                        [block, size] { return __libc_realloc(block, size); });
    });
    // What an arena block left behind, moved or shrunk, stays with the arena.
    if (moved && fromArena) {
        const std::size_t after = moved == block ? malloc_usable_size(moved) : 0;
        if (before > after) {
            keptByArenas.fetch_add(before - after, std::memory_order_relaxed);
            ProcessMemory::budget().takeAnyway(before - after);
        }
    }
    return moved;
}

void free(void *block) noexcept
{
    if (!block)
        return;
    const std::size_t usable = malloc_usable_size(block);
    if (!GlibcMalloc::isMapped(block)) {
        keptByArenas.fetch_add(usable, std::memory_order_relaxed);
    } else if (largeBlocks.keep(block, usable)) {
        return;
    } else {
        ProcessMemory::budget().giveBack(usable);
    }
    __libc_free(block);
}

void *memalign(std::size_t alignment, std::size_t size) noexcept
{
    return counted(size, [alignment, size] { return __libc_memalign(alignment, size); });
}

void *aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    if (!isPowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return memalign(alignment, size);
}

int posix_memalign(void **result, std::size_t alignment, std::size_t size) noexcept
{
    if (!isPowerOfTwo(alignment) || alignment % sizeof(void *) != 0)
        return EINVAL;
    // The error is the result: errno stays as it was.
    const int savedErrno = errno;
    void *block = memalign(alignment, size);
    errno = savedErrno;
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void *valloc(std::size_t size) noexcept
{
    return counted(size, [size] { return __libc_valloc(size); });
}

void *pvalloc(std::size_t size) noexcept
{
    return counted(size, [size] { return __libc_pvalloc(size); });
}

} // extern "C"
