/*
 * Hands out small cells cut from large aligned blocks and sends bigger requests to the heap. Each
 * cell size has a shelf with its own lock, so threads that allocate different sizes do not wait
 * for each other. A request takes a block with room and reuses a freed cell or cuts a new one; a
 * release finds the block from the address alone. A block that becomes empty is kept as the
 * shelf's spare or returned to the system. Memory must be released with the size it was requested
 * with, through the matching pair of functions.
 */
#include "sdk/runtime/OdObjectPool.h"

#include "sdk/runtime/OdHugePages.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#if !defined(ASAN_POISON_MEMORY_REGION)
#define ASAN_POISON_MEMORY_REGION(address, bytes) ((void)(address), (void)(bytes))
#define ASAN_UNPOISON_MEMORY_REGION(address, bytes) ((void)(address), (void)(bytes))
#endif

#if defined(__SANITIZE_ADDRESS__)
#define OD_OBJECT_POOL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OD_OBJECT_POOL_SANITIZED 1
#endif
#endif

namespace {

// A cell is at least this large, which leaves room for the link of a freed one.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kShelfCount = OdObjectPool::kLargestPooled / kGrain;
constexpr std::size_t kFirstBlock = std::size_t(64) << 10;
/// Every block begins on a boundary of this, so that any cell finds its block's header by rounding down.
constexpr std::size_t kBlockAlignment = OdHugePages::kPageSize;
/// The header takes the first cache line.
constexpr std::size_t kHeaderBytes = 64;
constexpr std::size_t kSmallPage = 4096;

// Lies inside the freed cell itself, so the list of free cells takes no extra memory.
struct FreeCell {
    FreeCell* next;
};

struct Shelf;

struct Block {
    Shelf* shelf = nullptr;
    /// In the shelf's list of blocks with room.
    Block* previous = nullptr;
    Block* next = nullptr;
    /// Cells beyond this have never been handed out.
    std::byte* unused = nullptr;
    std::byte* end = nullptr;
    FreeCell* freed = nullptr;
    std::uint32_t bytes = 0;
    std::uint32_t cell = 0;
    std::uint32_t live = 0;
    // Tells whether the block is in the shelf's list, so that a release does not link it twice.
    bool roomy = false;

    std::byte* firstCell() { return reinterpret_cast<std::byte*>(this) + kHeaderBytes; }
    // A tail shorter than a cell stays unused. A block of 64 KiB with 48-byte cells holds (65536 -
    // 64) / 48 = 1364.
    bool hasRoom() const { return freed || unused + cell <= end; }
};
// Cells begin right after the header space, so a larger Block would overlap the first one.
static_assert(sizeof(Block) <= kHeaderBytes);

/// The blocks of one size of cell.
struct Shelf {
    std::mutex mutex;
    // Full blocks are in no list; they are reached again through the address of a cell being
    // released.
    Block* roomy = nullptr;
    /// An empty block kept for the next object, its pages given back.
    Block* spare = nullptr;
    /// Those holding objects, which decides how large the next one is.
    std::size_t blocks = 0;
};

/// Never destroyed: an object that a static holds may be freed after every static of this file has gone.
std::array<Shelf, kShelfCount>& shelves()
{
    static auto* const all = new std::array<Shelf, kShelfCount>;
    return *all;
}

// Both counters are shared by all shelves, whose locks are separate, hence atomic.
std::atomic<std::size_t> liveObjects = 0;
std::atomic<std::size_t> heldBlockBytes = 0;

std::size_t cellFor(std::size_t bytes)
{
    // 1 and 16 give 16, 17 gives 32. A request for 0 bytes still gets a cell, and so an address of
    // its own.
    return bytes == 0 ? kGrain : (bytes + kGrain - 1) / kGrain * kGrain;
}

/// Small for a few objects of a size, a whole huge page for many.
std::size_t blockBytesAfter(std::size_t blocks)
{
    // With 0 to 3 blocks the next has 64, 128, 256 or 512 KiB; with 4 the doubling reaches 1 MiB,
    // half a huge page, and is raised to 2 MiB. The cap keeps the shift in range.
    const std::size_t doubled = kFirstBlock << std::min<std::size_t>(blocks, 8);
    return doubled >= OdHugePages::kPageSize / 2 ? OdHugePages::kPageSize : doubled;
}

#if defined(__linux__)

void* mapAligned(std::size_t bytes)
{
    // The system aligns a mapping only to its own pages, so one alignment more is mapped and the
    // surplus on both sides is unmapped. Small blocks need the boundary too, as blockOf relies on
    // it.
    const std::size_t span = bytes + kBlockAlignment;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + span - (aligned + bytes))
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* block = reinterpret_cast<void*>(aligned);
    // Only advice: where the system keeps huge pages for others, the block is on small pages and works the same.
    if (bytes >= OdHugePages::kPageSize)
        madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

void unmap(void* block, std::size_t bytes)
{
    munmap(block, bytes);
}

void givePagesBack(Block& block)
{
    // The first page holds the header, which must survive. The rest loses its contents, so this
    // may run only after empty() has dropped the list of freed cells.
    std::byte* const pages = reinterpret_cast<std::byte*>(&block) + kSmallPage;
    madvise(pages, block.bytes - kSmallPage, MADV_DONTNEED);
}

#else

void* mapAligned(std::size_t)
{
    // The full alignment is allocated whatever the block's size, so the size stays a multiple of
    // the alignment.
    void* block = std::aligned_alloc(kBlockAlignment, kBlockAlignment);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void unmap(void* block, std::size_t)
{
    std::free(block);
}

void givePagesBack(Block&) {}

#endif

void linkRoomy(Shelf& shelf, Block& block)
{
    block.previous = nullptr;
    block.next = shelf.roomy;
    if (shelf.roomy)
        shelf.roomy->previous = &block;
    shelf.roomy = &block;
    block.roomy = true;
}

// A block without a previous one is the head of the list, so the shelf's own pointer moves on
// instead.
void unlinkRoomy(Shelf& shelf, Block& block)
{
    (block.previous ? block.previous->next : shelf.roomy) = block.next;
    if (block.next)
        block.next->previous = block.previous;
    block.previous = block.next = nullptr;
    block.roomy = false;
}

// Valid only without live cells: it forgets the freed ones and cuts cells from the start again.
void empty(Block& block)
{
    block.unused = block.firstCell();
    block.freed = nullptr;
    ASAN_POISON_MEMORY_REGION(block.firstCell(), block.end - block.firstCell());
}

Block& newBlock(Shelf& shelf, std::size_t cell)
{
    const std::size_t bytes = blockBytesAfter(shelf.blocks);
    auto* block = new (mapAligned(bytes)) Block;
    block->shelf = &shelf;
    block->bytes = static_cast<std::uint32_t>(bytes);
    block->cell = static_cast<std::uint32_t>(cell);
    block->end = reinterpret_cast<std::byte*>(block) + bytes;
    empty(*block);
    return *block;
}

/// A block with room, taking the spare or making one when none has any.
Block& roomyBlock(Shelf& shelf, std::size_t cell)
{
    if (shelf.roomy)
        return *shelf.roomy;
    // The spare keeps the size it was made with, which may differ from that of a new block.
    Block& block = shelf.spare ? *std::exchange(shelf.spare, nullptr) : newBlock(shelf, cell);
    // A spare is in neither count, so it is counted here just like a new block; retire takes both
    // off again.
    ++shelf.blocks;
    heldBlockBytes += block.bytes;
    linkRoomy(shelf, block);
    return block;
}

// The block must be empty and in the list of roomy ones, and the caller holds the shelf's lock.
// That lock lives in the shelf, so it outlasts the block.
void retire(Shelf& shelf, Block& block)
{
    unlinkRoomy(shelf, block);
    --shelf.blocks;
    heldBlockBytes -= block.bytes;
    if (shelf.spare) {
        // The size is read first, because the header goes away with the block.
        const std::size_t bytes = block.bytes;
        block.~Block();
        unmap(&block, bytes);
        return;
    }
    empty(block);
    givePagesBack(block);
    shelf.spare = &block;
}

Block& blockOf(void* memory)
{
    // Blocks start on a 2 MiB boundary and are no longer than that, so clearing the low 21 bits
    // gives the header: 0x40210050 becomes 0x40200000. Heap memory must not come here.
    return *reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(memory) & ~(kBlockAlignment - 1));
}

void* fromHeap(std::size_t bytes)
{
    void* memory = ::operator new(bytes);
    ++liveObjects;
    return memory;
}

void toHeap(void* memory) noexcept
{
    --liveObjects;
    ::operator delete(memory);
}

} // namespace

void* OdObjectPool::allocate(std::size_t bytes)
{
    if (bytes > kLargestPooled)
        return fromHeap(bytes);
    const std::size_t cell = cellFor(bytes);
    // Cells of 16 bytes are on shelf 0, those of 48 on shelf 2.
    Shelf& shelf = shelves()[cell / kGrain - 1];
    std::byte* memory = nullptr;
    {
        const std::lock_guard lock(shelf.mutex);
        Block& block = roomyBlock(shelf, cell);
        if (block.freed) {
            // The cell must be readable before the next line takes the link out of it.
            ASAN_UNPOISON_MEMORY_REGION(block.freed, cell);
            memory = reinterpret_cast<std::byte*>(std::exchange(block.freed, block.freed->next));
        } else {
            memory = std::exchange(block.unused, block.unused + cell);
            ASAN_UNPOISON_MEMORY_REGION(memory, cell);
        }
        ++block.live;
        // A full block leaves the list at once, which is why roomyBlock can return the head
        // without checking it.
        if (!block.hasRoom())
            unlinkRoomy(shelf, block);
    }
    ++liveObjects;
    return memory;
}

void OdObjectPool::release(void* memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
    // The size alone decides between heap and pool, so a wrong one could treat heap memory as a
    // cell.
    if (bytes > kLargestPooled) {
        toHeap(memory);
        return;
    }
    --liveObjects;
    Block& block = blockOf(memory);
    // Readable before locking: the shelf is set when the block is made, and the block cannot go
    // while this cell is still counted as live.
    Shelf& shelf = *block.shelf;
    const std::lock_guard lock(shelf.mutex);
    // The old head is read into the new link before the cell becomes the head; poisoning comes
    // after, since it forbids the write.
    block.freed = new (memory) FreeCell{block.freed};
    ASAN_POISON_MEMORY_REGION(memory, block.cell);
    --block.live;
    // A block that was full has room again. This must come before retire, which unlinks the block.
    if (!block.roomy)
        linkRoomy(shelf, block);
    if (block.live == 0)
        retire(shelf, block);
}

OdObjectPool::Usage OdObjectPool::usage()
{
    // The two counters are read one after the other, so under load they may belong to slightly
    // different moments.
    return {.objects = liveObjects, .blockBytes = heldBlockBytes};
}

bool OdObjectPool::poolsObjects()
{
#if defined(OD_OBJECT_POOL_SANITIZED)
    return false;
#else
    return true;
#endif
}

void* OdObjectPool::allocateObject(std::size_t bytes)
{
    // With the address sanitizer each object gets its own heap allocation, which the sanitizer can
    // follow singly. releaseObject makes the same choice, so the two belong together.
    return poolsObjects() ? allocate(bytes) : fromHeap(bytes);
}

void OdObjectPool::releaseObject(void* memory, std::size_t bytes) noexcept
{
    // The heap path needs its own null test, as toHeap would count down an object that never
    // existed.
    if (poolsObjects())
        release(memory, bytes);
    else if (memory)
        toHeap(memory);
}
