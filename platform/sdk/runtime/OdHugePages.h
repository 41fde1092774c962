#pragma once

#include <cstddef>

/// Memory for large arrays that are read at random places, such as the index of a drawing's objects by handle. From
/// half a huge page on, a block is a whole number of huge pages, aligned to one, and the system is asked to back it
/// with huge pages where it allows that: a look-up among a million objects then does not pay for translating the
/// address of a page of its own.
namespace OdHugePages {

inline constexpr std::size_t kPageSize = std::size_t(2) << 20;

void* allocate(std::size_t bytes);
/// `bytes` is what was asked of `allocate`.
void release(void* memory, std::size_t bytes) noexcept;

} // namespace OdHugePages

/// The same, for standard containers.
template <class T>
class OdHugePageAllocator {
public:
    using value_type = T;

    OdHugePageAllocator() = default;
    template <class U>
    OdHugePageAllocator(const OdHugePageAllocator<U>&) noexcept
    {}

    T* allocate(std::size_t count) { return static_cast<T*>(OdHugePages::allocate(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { OdHugePages::release(memory, count * sizeof(T)); }

    template <class U>
    bool operator==(const OdHugePageAllocator<U>&) const noexcept
    {
        return true;
    }
};
