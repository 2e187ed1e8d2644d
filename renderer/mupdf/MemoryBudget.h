#pragma once

#include <atomic>
#include <cstddef>

namespace pagrex {

// A number of bytes that MuPDF contexts may hold at once. Thread-safe, so that contexts on
// several threads can share one budget; each document has its own unless given one. A
// rebuild's page workers each open a document, each with its own budget: a hostile page fails
// alone, and never makes an earlier page of another worker fail in its place.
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

    explicit MemoryBudget(std::size_t limit = documentBytes)
        : m_limit(limit)
    {}
    MemoryBudget(const MemoryBudget &) = delete;
    MemoryBudget &operator=(const MemoryBudget &) = delete;

    // Counts bytes as taken unless that would pass the limit; false then, and nothing changes.
    bool take(std::size_t bytes) noexcept;
    // Counts bytes as taken whatever the limit: the little a block turned out larger than asked.
    void takeAnyway(std::size_t bytes) noexcept;
    void giveBack(std::size_t bytes) noexcept;
    std::size_t bytesTaken() const noexcept { return m_taken.load(std::memory_order_relaxed); }

private:
    const std::size_t m_limit;
    std::atomic<std::size_t> m_taken{0};
};

} // namespace pagrex
