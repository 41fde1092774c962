/*
 * Draws on a helper that is given three base points, and checks for ink near each one during a
 * point request and for none after it.
 */
#include "support/workbench/WorkbenchTest.h"
#include "trackers/requests/LuMultipleBasePointHelper.h"

namespace {

using OfferedBasePoints = WorkbenchTest;

TEST_F(OfferedBasePoints, AreMarkedWhileTheRequestThatOffersThemWaitsAndNotAfter)
{
    zoomTo({-10, -10}, {10, 10});
    const std::vector<TestPoint> offered = {{2, 1}, {1, 5}, {-4, 3}};
    const TestPoint elsewhere{-6, -6};
    std::vector<bool> markedWhileAsked;
    // Starts true so that the check below fails if the look never runs.
    bool elsewhereWhileAsked = true;
    const UserStep look([&] {
        for (const TestPoint& point : offered)
            markedWhileAsked.push_back(isInkNear(point));
        elsewhereWhileAsked = isInkNear(elsewhere);
    });
    ask(
        [&] {
            OdGePoint3dArray points;
            for (const TestPoint& point : offered)
                points.append(point);
            // Must be a named local: it then lives until GetPoint returns, whereas a temporary
            // would be destroyed before the request starts.
            const CLuMultipleBasePointHelper helper(document.get(), points);
            OdGePoint3d picked;
            return io()->GetPoint("Point", nullptr, nullptr, &picked);
        },
        look, "8,8");

    // Also fails if the look ran twice, since six entries would not equal three.
    EXPECT_EQ(markedWhileAsked, std::vector<bool>(offered.size(), true));
    EXPECT_FALSE(elsewhereWhileAsked);
    for (const TestPoint& point : offered)
        EXPECT_FALSE(isInkNear(point)) << point.x << "," << point.y << " once nothing is asked";
}

} // namespace
