/*
 * Checks that the history of byte values drops a value equal to its top but keeps equal values
 * with another between them.
 */
#include "files/LuHigherVersionDWGHistory.h"

#include <gtest/gtest.h>

namespace {

TEST(HigherVersionHistory, KeepsNoTwoEqualNeighboursButEqualValuesApart)
{
    CLuHigherVersionDWGHistory history(nullptr);
    EXPECT_EQ(history.Top(), nullptr);
    const auto push = [&](std::uint8_t value) {
        const CLuHigherVersionInfo info(value);
        history.Push(&info);
    };
    push(1);
    push(1);
    EXPECT_EQ(history.GetStackDepth(), 1);
    push(0);
    EXPECT_EQ(history.GetStackDepth(), 2);
    EXPECT_EQ(history.Top()->GetValue(), 0);
    history.Pop();
    EXPECT_EQ(history.Top()->GetValue(), 1);
    // Popping has left 1 alone, so 0 and then 1 each differ from the top and both stay.
    push(0);
    push(1);
    EXPECT_EQ(history.GetStackDepth(), 3) << "1, 0, 1";

    // Another kind of item is refused, not read as a byte.
    const CLuHistoryItem other;
    EXPECT_THROW(history.Push(&other), std::bad_cast);
    EXPECT_EQ(history.GetStackDepth(), 3);
}

} // namespace
