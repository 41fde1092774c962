// The pictures that files of older versions hold in place of what they cannot.

#include "sdk/dxf/writing/OdDxfStandIns.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using OdDxfStandIns::Trapezoid;

// The corners run in zigzag: 0 and 1 are the left and right of the bottom, 2 and 3 those of the
// top. The area is signed, so a trapezoid whose left and right, or bottom and top, are swapped
// comes out negative, which the order check below relies on.
double areaOf(const Trapezoid& corners)
{
    const double bottom = corners[1].x - corners[0].x;
    const double top = corners[3].x - corners[2].x;
    return (bottom + top) / 2 * (corners[2].y - corners[0].y);
}

bool isInside(const OdGePoint2d& point, const Trapezoid& corners)
{
    // Points on a side count as outside, so a side shared by two neighbours is not counted twice.
    // This also turns away a trapezoid without height before the division by its height below.
    if (point.y <= corners[0].y || point.y >= corners[2].y)
        return false;
    const double along = (point.y - corners[0].y) / (corners[2].y - corners[0].y);
    const double left = corners[0].x + along * (corners[2].x - corners[0].x);
    const double right = corners[1].x + along * (corners[3].x - corners[1].x);
    return point.x > left && point.x < right;
}

/// By the even-odd rule: a ray to the right crosses the sides an odd number of times.
bool isInside(const OdGePoint2d& point, const std::vector<OdGePoint2dArray>& polygons)
{
    bool inside = false;
    for (const OdGePoint2dArray& polygon : polygons) {
        for (int index = 0; index < polygon.size(); ++index) {
            const OdGePoint2d& from = polygon[index];
            // The remainder joins the last corner back to the first, as the polygons are given
            // without repeating it.
            const OdGePoint2d& to = polygon[(index + 1) % polygon.size()];
            // A side counts only when its ends lie on different sides of the ray's height. That
            // leaves out level sides, so the division cannot be by zero, and a corner exactly at
            // that height is not counted for both sides passing through it.
            if ((from.y > point.y) != (to.y > point.y) &&
                point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y))
                inside = !inside;
        }
    }
    return inside;
}

TEST(StandIns, TrapezoidsCoverTheFillOfPolygonsWithHolesOnceAndNothingOutside)
{
    const struct {
        const char* name;
        std::vector<OdGePoint2dArray> polygons;
        // Zero stands for an area that is not compared. The others are worked out by hand: the
        // cut-out triangle takes 2 * 2 / 2 from 16, which leaves 14.
        double area;
    } cases[] = {
        {"a square", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}, 16},
        {"a square with a triangle cut out", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {2, 3}}}, 14},
        {"two squares side by side", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{2, 0.5}, {3, 0.5}, {3, 2}, {2, 2}}}, 2.5},
        {"a star that crosses itself", {{{0, 0}, {2, 4}, {4, 0}, {0, 2.5}, {4, 2.5}}}, 0},
        {"a turned square", {{{2, 0}, {4, 2}, {2, 4}, {0, 2}}}, 8},
    };
    std::mt19937 random(7);
    // The range reaches one unit past the figures, which lie within 0 to 4, so that samples also
    // fall outside them.
    std::uniform_real_distribution<double> coordinate(-1, 5);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::vector<Trapezoid> trapezoids = OdDxfStandIns::trapezoidsCovering(each.polygons);
        ASSERT_FALSE(trapezoids.empty());
        double area = 0;
        for (const Trapezoid& trapezoid : trapezoids) {
            EXPECT_GE(areaOf(trapezoid), 0) << "corners in the order of a solid's";
            area += areaOf(trapezoid);
        }
        if (each.area > 0) {
            EXPECT_NEAR(area, each.area, 1e-9);
        }
        for (int sample = 0; sample < 2000; ++sample) {
            const OdGePoint2d point(coordinate(random), coordinate(random));
            const auto covering =
                std::ranges::count_if(trapezoids, [&](const Trapezoid& t) { return isInside(point, t); });
            // A count of 2 would show an overlap and 0 inside the fill a gap. At (2, 2) in the
            // square with the triangle cut out, the ray crosses one side of each, so nothing may
            // cover it.
            EXPECT_EQ(covering, isInside(point, each.polygons) ? 1 : 0) << point.x << ", " << point.y;
        }
    }
}

TEST(StandIns, TrapezoidsCoverRandomLoopsThatCrossThemselvesAndEachOther)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0, 4);
    std::uniform_int_distribution<int> corners(3, 9);
    for (int figure = 0; figure < 60; ++figure) {
        // Even figures have one loop and odd ones two.
        std::vector<OdGePoint2dArray> polygons(figure % 2 + 1);
        for (OdGePoint2dArray& polygon : polygons) {
            for (int corner = corners(random); corner > 0; --corner)
                polygon.append(OdGePoint2d(coordinate(random), coordinate(random)));
        }
        const std::vector<Trapezoid> trapezoids = OdDxfStandIns::trapezoidsCovering(polygons);
        for (int sample = 0; sample < 300; ++sample) {
            const OdGePoint2d point(coordinate(random), coordinate(random));
            const auto covering =
                std::ranges::count_if(trapezoids, [&](const Trapezoid& t) { return isInside(point, t); });
            ASSERT_EQ(covering, isInside(point, polygons) ? 1 : 0) << figure << ": " << point.x << ", " << point.y;
        }
    }
}

TEST(StandIns, NothingCoversNoPolygonOrOneWithoutArea)
{
    EXPECT_TRUE(OdDxfStandIns::trapezoidsCovering({}).empty());
    // Three corners on one level line enclose nothing, so no flat trapezoid may come back.
    EXPECT_TRUE(OdDxfStandIns::trapezoidsCovering({{{0, 1}, {3, 1}, {5, 1}}}).empty());
}

} // namespace
