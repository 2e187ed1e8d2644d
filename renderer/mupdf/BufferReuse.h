#pragma once

namespace pagrex {

// Asks the C library to keep page-sized blocks it has been given back for the next page.
//
// Every page allocates its bitmap and the JPEG encoder's buffers, tens of megabytes, and frees
// them when it is written. By default glibc hands blocks that large back to the kernel at once,
// and the kernel zeroes them again, page fault by page fault, when the next page touches them:
// on text pages that was a fifth of the CPU time. Kept, they are reused as they are; the process
// holds a few megabytes more between pages. Applies to the whole process, once.
void keepPageBuffersForReuse();

// Hands what the C library keeps back to the kernel, once a document is done.
void releaseKeptBuffers();

} // namespace pagrex
