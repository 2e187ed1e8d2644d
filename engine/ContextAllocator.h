#pragma once

#include <cstddef>

namespace pagrex {

// Where the MuPDF context of one document takes its memory: from the C library unless a
// derived class decides otherwise. MuPDF calls in from C code, so nothing here may throw.
class ContextAllocator
{
public:
    ContextAllocator() = default;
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
    // A null result refuses the request; reallocate then leaves the block as it was.
    virtual void *allocate(std::size_t size) noexcept;
    virtual void *reallocate(void *block, std::size_t size) noexcept;
    virtual void release(void *block) noexcept;

private:
    bool m_refused = false;
};

} // namespace pagrex
