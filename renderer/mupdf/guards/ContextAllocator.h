#pragma once

#include "MemoryBudget.h"

#include <cstddef>
#include <memory>

namespace pagrex {

// Where the MuPDF context of one document takes its memory: from the C library, within a
// MemoryBudget, unless a derived class decides otherwise. Every block counts against the
// budget with the size the C library gave it (malloc_usable_size) until it is freed, so the
// budget covers all the context holds: the document's objects, the resource store and the
// page being drawn. A request past the budget is refused like one the system cannot meet,
// and the work that asked fails (see takeRefusal), even where MuPDF could have carried on
// after emptying its store: a page gets the budget less what the store holds at the time.
// MuPDF calls in from C code, so nothing here may throw.
class ContextAllocator
{
public:
    explicit ContextAllocator(std::shared_ptr<MemoryBudget> budget = std::make_shared<MemoryBudget>());
    virtual ~ContextAllocator() = default;
    ContextAllocator(const ContextAllocator &) = delete;
    ContextAllocator &operator=(const ContextAllocator &) = delete;

    // MuPDF's malloc, realloc and free, with the meaning of the C library's.
    void *allocateForMuPDF(std::size_t size) noexcept;
    void *reallocateForMuPDF(void *block, std::size_t size) noexcept;
    void releaseForMuPDF(void *block) noexcept;

    // Whether a request was refused since the last call. MuPDF swallows many failures and
    // carries on with less, so a refusal is the one sure sign that a result may be incomplete.
    bool takeRefusal() noexcept;

protected:
    // A null result refuses the request; reallocate then leaves the block as it was. These
    // take from the C library and count against the budget; a derived class that refuses
    // more calls them for what it grants.
    virtual void *allocate(std::size_t size) noexcept;
    virtual void *reallocate(void *block, std::size_t size) noexcept;
    virtual void release(void *block) noexcept;

private:
    void *allocateCounted(std::size_t size) noexcept;

    std::shared_ptr<MemoryBudget> m_budget;
    bool m_refused = false;
};

} // namespace pagrex
