#include "kernel/views/LuWholePixel.h"

#include <gmock/gmock.h>

#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// A corner far off still lies on its side of the screen, as far off as a whole pixel can be computed with.
TEST(WholePixel, IsTheNearestPixelOnScreenAndHeldOnItsSideFarOff)
{
    const struct {
        const char* name;
        QPointF pixel;
        QPoint whole;
    } rows[] = {
        {"on screen", {10.4, 20.6}, {10, 21}},
        {"left of and above it", {-10.4, -20.6}, {-10, -21}},
        {"at the farthest held", {1e8, -1e8}, {100000000, -100000000}},
        {"millions of screens away", {5e12, -5e12}, {100000000, -100000000}},
        {"beyond what an integer holds on one axis only", {300, 3e10}, {300, 100000000}},
        {"endlessly far", {kInfinity, -kInfinity}, {100000000, -100000000}},
        {"no number", {kNoNumber, 7}, {0, 7}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CLuUtils::ToWholePixel(row.pixel), row.whole) << row.name;
}

} // namespace
