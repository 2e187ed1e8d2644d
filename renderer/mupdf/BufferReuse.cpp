#include "BufferReuse.h"

#include <malloc.h>
#include <mutex>

namespace pagrex {

namespace {

// Above the largest block a page needs at 300 dpi (a 25 MB bitmap, the encoder's coefficients),
// and within the 64 MB of glibc's per-thread heaps. Larger blocks (huge pages) are still mapped
// and unmapped one by one.
constexpr int largestReusedBlock = 64 * 1024 * 1024;
// Free memory a heap may keep at its top before it gives it back: room for two pages' blocks.
constexpr int mostKeptAtTop = 128 * 1024 * 1024;

} // namespace

void keepPageBuffersForReuse()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, largestReusedBlock);
        mallopt(M_TRIM_THRESHOLD, mostKeptAtTop);
    });
}

void releaseKeptBuffers()
{
    malloc_trim(0);
}

} // namespace pagrex
