/*
 * Checks the table that maps entity ids to numbers, over growth, reserving, misses and clearing.
 * The table is handed a function from number back to id with each call that may need to look an id
 * up again, so the test keeps the ids in a vector that the function reads.
 */
#include "kernel/views/LuEntryNumbers.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

using namespace testing;

namespace {

TEST(EntryNumbers, FindsEveryNumberThroughGrowthAndNoneForAnotherEntityOrAfterClearing)
{
    TestDrawing drawing;
    std::vector<OdDbObjectId> ids;
    for (int index = 0; index < 6000; ++index)
        ids.push_back(drawing.addLine({double(index), 0}, {double(index), 1}));
    // Numbered in another order than the entities were made in, and half of them left out.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    // The fixed seed keeps the order the same from run to run. The other half are real ids that
    // were never inserted, so finding one would be a false match.
    const std::vector<OdDbObjectId> numbered(ids.begin(), ids.begin() + 3000);
    const std::vector<OdDbObjectId> others(ids.begin() + 3000, ids.end());
    const auto idOf = [&](int number) { return numbered[number]; };

    // Both ways of making room must end in the same answers.
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "grown one by one");
        CLuEntryNumbers numbers;
        EXPECT_EQ(numbers.find(numbered.front(), idOf), std::nullopt);
        if (reserved)
            numbers.reserve(numbered.size(), idOf);
        for (int number = 0; number < int(numbered.size()); ++number)
            numbers.insert(numbered[number], number, idOf);

        EXPECT_EQ(numbers.size(), numbered.size());
        for (int number = 0; number < int(numbered.size()); ++number)
            ASSERT_EQ(numbers.find(numbered[number], idOf), number);
        for (const OdDbObjectId other : others)
            ASSERT_EQ(numbers.find(other, idOf), std::nullopt);
        EXPECT_EQ(numbers.find(OdDbObjectId(), idOf), std::nullopt);

        numbers.clear();
        EXPECT_EQ(numbers.size(), 0u);
        EXPECT_EQ(numbers.find(numbered[17], idOf), std::nullopt);
    }
}

} // namespace
