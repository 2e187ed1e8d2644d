#pragma once

#include <array>
#include <cstddef>
#include <mutex>

namespace pagrex {

// Blocks of a megabyte or more that the renderer freed, kept for the next requests of about
// their size instead of being unmapped. Every page allocates its bitmap and the JPEG encoder's
// buffers, tens of megabytes, and frees them when it is written; handed back to the kernel,
// they are zeroed again, page fault by page fault, when the next page touches them: on text
// pages that was a fifth of the CPU time. Kept blocks stay counted against the process's
// budget (ProcessMemory.h), and are given up when it runs short. Thread-safe, and ready before
// any code runs.
class LargeBlockCache
{
public:
    static constexpr std::size_t smallestBlock = std::size_t(1) << 20;

    constexpr LargeBlockCache() = default;
    LargeBlockCache(const LargeBlockCache &) = delete;
    LargeBlockCache &operator=(const LargeBlockCache &) = delete;

    // Keeps a block that glibc mapped (GlibcMalloc.h) and the program freed, with its usable
    // size, counted as before; the oldest kept blocks go when there is no room. False when it
    // is too small to keep: the caller frees it.
    bool keep(void *block, std::size_t usable) noexcept;
    // The smallest kept block of at least size bytes, if it is at most twice that; null when
    // none fits, after freeing every kept block smaller than size.
    void *take(std::size_t size) noexcept;
    // Frees every kept block and gives back what it counted.
    void empty() noexcept;

private:
    // Room for the page buffers of five Letter pages at 300 dpi.
    static constexpr std::size_t mostBlocks = 64;
    static constexpr std::size_t mostBytes = std::size_t(256) << 20;

    struct Block
    {
        void *start;
        std::size_t usable;
    };

    // Frees the block at index and gives back what it counted.
    void release(std::size_t index) noexcept;
    // Forgets the block at index, closing the gap.
    void remove(std::size_t index) noexcept;

    std::mutex m_mutex;
    std::array<Block, mostBlocks> m_blocks{}; // oldest first
    std::size_t m_count = 0;
    std::size_t m_bytes = 0;
};

} // namespace pagrex
