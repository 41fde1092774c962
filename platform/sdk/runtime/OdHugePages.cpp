#include "sdk/runtime/OdHugePages.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

bool isLarge(std::size_t bytes)
{
    return bytes >= OdHugePages::kPageSize / 2;
}

} // namespace

void* OdHugePages::allocate(std::size_t bytes)
{
    if (!isLarge(bytes))
        return ::operator new(bytes);
    const std::size_t whole = (bytes + kPageSize - 1) / kPageSize * kPageSize;
    void* memory = std::aligned_alloc(kPageSize, whole);
    if (!memory)
        throw std::bad_alloc();
#if defined(__linux__)
    // Only advice: where the system keeps huge pages for others, the block is on small pages and works the same.
    madvise(memory, whole, MADV_HUGEPAGE);
#endif
    return memory;
}

void OdHugePages::release(void* memory, std::size_t bytes) noexcept
{
    if (isLarge(bytes))
        std::free(memory);
    else
        ::operator delete(memory);
}
