#pragma once

#include <cstddef>

// glibc's own allocator, which it exports under these names for programs that replace malloc
// and its kin (ProcessAllocator.cpp).
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void __libc_free(void *block);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void *__libc_valloc(std::size_t size);
void *__libc_pvalloc(std::size_t size);
}

namespace pagrex::GlibcMalloc {

// Whether glibc mapped the block on its own, as it does from its mmap threshold up: freeing it
// unmaps it. A smaller block goes back to the arena of the thread that made it, which keeps it
// for that thread's later requests. glibc marks a mapped block in the size word before it
// (IS_MMAPPED, bit 1, in its malloc.c).
inline bool isMapped(void *block)
{
    return (static_cast<const std::size_t *>(block)[-1] & 2) != 0;
}

} // namespace pagrex::GlibcMalloc
