// Preloaded into pagrex-cli by the tests: operator new throws std::bad_alloc for every request
// of PAGREX_TEST_NEW_LIMIT bytes or more, as when memory runs out partway through a file.
#include <cstdlib>
#include <new>

namespace {

std::size_t limitBytes()
{
    static const std::size_t limit = [] {
        const char *text = std::getenv("PAGREX_TEST_NEW_LIMIT");
        return text ? std::strtoull(text, nullptr, 10) : 0;
    }();
    return limit;
}

} // namespace

void *operator new(std::size_t size)
{
    if (limitBytes() > 0 && size >= limitBytes())
        throw std::bad_alloc();
    // The library's operator delete returns the block with free().
    if (void *block = std::malloc(size > 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}
