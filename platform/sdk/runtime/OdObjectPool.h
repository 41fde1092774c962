#pragma once

#include <cstddef>

/// Memory for the many small objects of a drawing, which are reached at random through their ids.
///
/// The objects of one size share blocks of their own, which grow with their number from 64 KB up to a huge page
/// (`OdHugePages::kPageSize`), and from half a huge page on are advised onto huge pages. A million objects then lie on
/// a few hundred huge pages instead of among the rest of the heap on a hundred thousand small ones, so that opening
/// one pays little for translating its address. The advice is only that: where the system gives no huge pages, the
/// blocks work the same on small ones.
///
/// A block whose last object goes is given back to the system; one empty block of each size is kept, its pages given
/// back, for the next object of that size. Larger objects come from the heap. Safe on every thread.
///
/// Built with the address sanitizer, every object comes from the heap, so that the sanitizer keeps finding a leaked or
/// freed object; the pool's own blocks are then tested through `allocate` alone, with what is not handed out poisoned.
namespace OdObjectPool {

/// Objects larger than this come from the heap.
inline constexpr std::size_t kLargestPooled = 1024;

void* allocate(std::size_t bytes);
/// `bytes` is what was asked of `allocate`.
void release(void* memory, std::size_t bytes) noexcept;

struct Usage {
    /// Objects that `allocate` handed out and `release` has not had back, pooled or not.
    std::size_t objects = 0;
    /// The bytes of the blocks that hold objects, and of the empty ones whose pages have not been given back.
    std::size_t blockBytes = 0;
};
Usage usage();

/// Whether the objects of a class come from the pool in this build; else from the heap, for the sanitizer.
bool poolsObjects();
/// What a class's `operator new` calls: the pool, or the heap in a sanitized build, counted in `usage` either way.
void* allocateObject(std::size_t bytes);
void releaseObject(void* memory, std::size_t bytes) noexcept;

} // namespace OdObjectPool
