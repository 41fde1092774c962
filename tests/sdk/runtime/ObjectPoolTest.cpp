#include "sdk/runtime/OdObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Cell {
    void* memory;
    std::size_t bytes;
    unsigned char mark;
};

/// Fills each cell with a mark of its own, so that cells that overlapped would overwrite each other's.
std::vector<Cell> allocateMarked(const std::vector<std::size_t>& sizes, int each, unsigned char firstMark)
{
    std::vector<Cell> cells;
    for (int copy = 0; copy < each; ++copy) {
        for (const std::size_t bytes : sizes) {
            const auto mark = static_cast<unsigned char>(firstMark + cells.size() % 200);
            void* memory = OdObjectPool::allocate(bytes);
            std::memset(memory, mark, bytes);
            cells.push_back({memory, bytes, mark});
        }
    }
    return cells;
}

int damagedOrMisaligned(const std::vector<Cell>& cells)
{
    int wrong = 0;
    for (const Cell& cell : cells) {
        const auto* bytes = static_cast<const unsigned char*>(cell.memory);
        bool intact = reinterpret_cast<std::uintptr_t>(cell.memory) % alignof(std::max_align_t) == 0;
        for (std::size_t at = 0; at < cell.bytes && intact; ++at)
            intact = bytes[at] == cell.mark;
        wrong += !intact;
    }
    return wrong;
}

void releaseAll(const std::vector<Cell>& cells)
{
    for (const Cell& cell : cells)
        OdObjectPool::release(cell.memory, cell.bytes);
}

constexpr std::size_t kHugePage = std::size_t(2) << 20;

/// Sizes on both sides of a cell's grain and of the largest pooled object, which comes from the heap.
const std::vector<std::size_t> kSizes = {
    1, 16, 17, 48, 200, OdObjectPool::kLargestPooled, OdObjectPool::kLargestPooled + 1, 5000};

TEST(ObjectPool, HandsOutAlignedCellsOfTheirOwnAndCountsEachUntilItIsBack)
{
    const OdObjectPool::Usage before = OdObjectPool::usage();
    // Enough of each size to fill several blocks, freed in two halves so that the second takes the cells of the first.
    const std::vector<Cell> first = allocateMarked(kSizes, 3000, 1);
    EXPECT_EQ(OdObjectPool::usage().objects, before.objects + first.size());
    std::vector<Cell> kept(first.begin(), first.begin() + first.size() / 2);
    releaseAll({first.begin() + first.size() / 2, first.end()});
    const std::vector<Cell> second = allocateMarked(kSizes, 1500, 77);

    EXPECT_EQ(damagedOrMisaligned(kept), 0);
    EXPECT_EQ(damagedOrMisaligned(second), 0);
    EXPECT_EQ(OdObjectPool::usage().objects, before.objects + kept.size() + second.size());
    releaseAll(kept);
    releaseAll(second);
    EXPECT_EQ(OdObjectPool::usage().objects, before.objects);
}

/// The address space the process has mapped, from the system's own account.
std::size_t mappedBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:"))
            return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

TEST(ObjectPool, GivesEachBlockBackWhenItsLastObjectGoes)
{
    constexpr std::size_t kBytes = 48;
    constexpr int kCount = 200'000;
    // Made before the mapped bytes are first counted, so that only the pool's mapping and unmapping changes them.
    std::vector<void*> cells;
    cells.reserve(kCount);
    const OdObjectPool::Usage before = OdObjectPool::usage();
    const std::size_t mappedBefore = mappedBytes();
    for (int index = 0; index < kCount; ++index)
        cells.push_back(OdObjectPool::allocate(kBytes));
    const OdObjectPool::Usage full = OdObjectPool::usage();
    EXPECT_GE(full.blockBytes, before.blockBytes + kCount * kBytes);
    // No more than a block's header and the rounding up of the last block to a huge page.
    EXPECT_LE(full.blockBytes, before.blockBytes + kCount * kBytes * 11 / 10 + kHugePage);

    // Every other cell goes first: the blocks are all still in use.
    for (int index = 0; index < kCount; index += 2)
        OdObjectPool::release(cells[index], kBytes);
    EXPECT_EQ(OdObjectPool::usage().blockBytes, full.blockBytes);
    for (int index = 1; index < kCount; index += 2)
        OdObjectPool::release(cells[index], kBytes);
    EXPECT_LE(OdObjectPool::usage().blockBytes, before.blockBytes);
    EXPECT_EQ(OdObjectPool::usage().objects, before.objects);
    // What stays mapped is the one empty block kept for the size, not what was mapped to align the blocks.
    EXPECT_LE(mappedBytes(), mappedBefore + kHugePage);
}

TEST(ObjectPool, ThreadsThatAllocateAndReleaseAtOnceGetCellsOfTheirOwn)
{
    constexpr int kThreads = 8;
    const OdObjectPool::Usage before = OdObjectPool::usage();
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&wrong, thread] {
            for (int round = 0; round < 20; ++round) {
                const std::vector<Cell> cells = allocateMarked(kSizes, 200, static_cast<unsigned char>(thread * 25));
                wrong[thread] += damagedOrMisaligned(cells);
                releaseAll(cells);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
    EXPECT_EQ(OdObjectPool::usage().objects, before.objects);
    EXPECT_LE(OdObjectPool::usage().blockBytes, before.blockBytes);
}

} // namespace
