/*
 * Checks helpers that extend curves, measure them, turn flat arcs into drawing objects and offset
 * them. Two chains run through the tests: extents feed a scaled tolerance that is passed to the
 * intersection, and a signed distance is adapted to the kind of curve before it becomes an offset.
 * Intersections add to the array they are given, so a test can read from its size what a later
 * call contributed.
 */
#include "kernel/geometry/LuCurvesHelper.h"

#include "kernel/geometry/LuCurves.h"
#include "kernel/geometry/LuIntersect.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeExtents2d.h"
#include "support/sdk/Matchers.h"

using namespace LuCurvesHelper;

namespace {

TEST(CurvesHelper, MovesOneEndAlongTheCurve)
{
    const OdGeCircArc3d quarter({}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, kHalfPi);
    // The end moves to angle pi, where the direction to (-3, 0) cuts the unit circle. A sweep of
    // pi has a bulge of tan(pi / 4) = 1, which is expected negative with the flag set.
    EXPECT_NEAR(GetBulgeAngle(ExtendGeObjectTo(quarter, {-3, 0, 0}, true), true), -1, 1e-12);
    EXPECT_THAT(ExtendGeObjectTo(quarter, {0, -3, 0}, false).startPoint(), IsNear({0, -1}));
    // The point lies a hair before the start, at an angle of about -1e-13. Taken round the circle
    // that would be a sweep of nearly 2 pi, so it has to snap to exactly zero.
    EXPECT_EQ(ExtendGeObjectTo(quarter, {1, -1e-13, 0}, true).sweep(), 0);
    EXPECT_THAT(ExtendGeObjectTo(OdGeLineSeg3d(), {5, 2, 0}, true).endPoint(), IsNear({5, 0}));
}

TEST(CurvesHelper, LargeCurvesMeetWithinAToleranceOfTheirSize)
{
    // The second line starts 1e-7 above the first. The scaled tolerance, grown with an extent of
    // 1e4, bridges that gap and the plain one does not.
    const OdDbLinePtr first = makeLine({0, 0}, {1e4, 0}), second = makeLine({5, 1e-7}, {5, 10});
    OdGeExtents3d extents;
    ASSERT_TRUE(GetDbObjectExtents(first, extents));
    ASSERT_FALSE(GetDbObjectExtents(makeRay({0, 0}, {1, 0}), extents));

    OdGePoint3dArray points;
    LuIntersect::intersectWith(first, second, OdDb::kOnBothOperands, points,
                               NormalizeGeometricTolerance(OdGeContext::gTol, extents));
    // The array is not cleared in between, so a total of one point means that this call found
    // nothing more.
    LuIntersect::intersectWith(first, second, OdDb::kOnBothOperands, points, OdGeContext::gTol);
    EXPECT_EQ(points.size(), 1);
}

TEST(CurvesHelper, TheExtentsOfAnArcAreThoseOfItsOwnSweep)
{
    const OdGeCircArc3d half({1, 1, 0}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2, 0, kPi);
    // The box starts as the origin and the arc is added to it. The arc alone runs from (3, 1) over
    // (1, 3) to (-1, 1), so the lowest y of 0 comes from the origin; a whole circle would reach
    // down to -1.
    OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(GetGeObjectExtents(half, box));
    EXPECT_THAT(box.minPoint(), IsNear({-1, 0}));
    EXPECT_THAT(box.maxPoint(), IsNear({3, 3}));

    OdGeExtents2d flat;
    ASSERT_TRUE(GetGeObjectExtents(OdGeCircArc2d({1, 1}, 2, 0, kHalfPi, OdGeVector2d::kXAxis, true), flat));
    // Clockwise from the reference direction: the quarter below the centre.
    EXPECT_THAT(OdGePoint3d(flat.minPoint()), IsNear({1, -1}));
    EXPECT_THAT(OdGePoint3d(flat.maxPoint()), IsNear({3, 1}));

    const OdGeExtents2d before = flat;
    // A circle without a radius is refused, and a refused curve must leave the box as it was.
    EXPECT_FALSE(GetGeObjectExtents(OdGeCircArc2d({5, 5}, 0), flat));
    EXPECT_EQ(flat, before);
}

TEST(CurvesHelper, ThePointToleranceGrowsWithAFlatBoxToo)
{
    const OdGeTol tolerance(1e-10, 1e-9);
    const OdGeTol large = NormalizeGeometricTolerance(tolerance, OdGeExtents2d({0, 0}, {300, 400}));
    // The diagonal of a 300 by 400 box is 500, which multiplies the point tolerance; the vector
    // tolerance stays as given.
    EXPECT_DOUBLE_EQ(large.equalPoint(), 500e-10);
    EXPECT_DOUBLE_EQ(large.equalVector(), 1e-9);
    // A diagonal of 0.5 would make the tolerance finer, so a factor below one is not applied.
    EXPECT_DOUBLE_EQ(NormalizeGeometricTolerance(tolerance, OdGeExtents2d({0, 0}, {0.3, 0.4})).equalPoint(), 1e-10);
    EXPECT_DOUBLE_EQ(NormalizeGeometricTolerance(tolerance, OdGeExtents2d()).equalPoint(), 1e-10);
}

TEST(CurvesHelper, AFlatArcBecomesAnArcInThePlaneOfItsNormal)
{
    const OdGeVector3d normal = OdGeVector3d(1, 2, 2).normal();
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
    // The height of 5 along the normal has to match the last argument of ConvertToDbObject below.
    const auto inPlane = [&](double x, double y) { return toWorld * OdGePoint3d(x, y, 5); };
    const OdGeTol tolerance;
    struct Case {
        const char* name;
        OdGeCircArc2d curve;
        OdGePoint3d start;
        OdGePoint3d end;
    };
    const Case cases[] = {
        {"counter-clockwise", OdGeCircArc2d({2, 0}, 1, 0, kHalfPi), inPlane(3, 0), inPlane(2, 1)},
        // The quarter below the centre, which the arc runs counter-clockwise.
        {"clockwise", OdGeCircArc2d({2, 0}, 1, 0, kHalfPi, OdGeVector2d::kXAxis, true), inPlane(2, -1), inPlane(3, 0)},
    };
    for (const Case& row : cases) {
        OdDbArcPtr arc;
        OdDbCirclePtr circle;
        ASSERT_EQ(ConvertToDbObject(row.curve, normal, arc, circle, tolerance, 5), kArc) << row.name;
        EXPECT_FALSE(circle);
        EXPECT_TRUE(arc->normal().isEqualTo(normal)) << row.name;
        EXPECT_THAT(arc->center(), IsNear(inPlane(2, 0))) << row.name;
        EXPECT_THAT(arc, RunsBetween(row.start, row.end)) << row.name;
    }

    OdDbArcPtr arc;
    OdDbCirclePtr circle;
    EXPECT_EQ(ConvertToDbObject(OdGeCircArc2d({2, 0}, 1), normal, arc, circle, tolerance, 5), kCircle);
    EXPECT_THAT(circle, IsCircle(inPlane(2, 0), 1));
    EXPECT_EQ(ConvertToDbObject(OdGeCircArc2d({2, 0}, 0), normal, arc, circle, tolerance, 5), kNothing);
}

/// A line that notes the thread's tolerance whenever its outline is read.
class ToleranceWitness : public OdDbLine {
public:
    std::vector<Edge> edges() const override
    {
        seen.push_back(OdGeContext::gTol.equalPoint());
        return OdDbLine::edges();
    }

    mutable std::vector<double> seen;
};

TEST(CurvesHelper, AnIntersectionTakesItsToleranceAlongAndLeavesTheThreadsOwnAlone)
{
    const OdSmartPtr<ToleranceWitness> first(new ToleranceWitness, kOdRxObjAttach);
    first->setStartPoint({0, 0, 0});
    first->setEndPoint({10, 0, 0});
    // Starts 1e-6 from the first line, between the two tolerances tried: 1e-5 closes the gap and
    // 1e-8 does not.
    const OdDbLinePtr second = makeLine({5, 1e-6}, {5, 10});

    OdGePoint3dArray points;
    LuIntersect::intersectWith(first, second, OdDb::kOnBothOperands, points, OdGeTol(1e-5));
    EXPECT_EQ(points.size(), 1);
    LuIntersect::intersectWith(first, second, OdDb::kOnBothOperands, points, OdGeTol(1e-8));
    EXPECT_EQ(points.size(), 1) << "they miss by more than the finer tolerance";
    // Had the intersection set the thread's tolerance for its own run, the witness would have
    // noted 1e-5 or 1e-8 here.
    EXPECT_THAT(first->seen, testing::Each(OdGeContext::gTol.equalPoint()));

    LuIntersect::intersectWith(first, nullptr, OdDb::kExtendBoth, points, OdGeTol(1e-5));
    LuIntersect::intersectWith(nullptr, second, OdDb::kExtendBoth, points, OdGeTol(1e-5));
    EXPECT_EQ(points.size(), 1) << "nothing meets what is not there";
}

} // namespace

namespace {

const OdGeVector3d kLookingDown(0, 0, -1);

TEST(CurvesHelper, SignedDistanceIsPositiveToTheLeftOfTheCurve)
{
    const OdDbLinePtr line = makeLine({0, 0}, {10, 0});
    EXPECT_NEAR(GetSignedDistance(line, TestPoint(4, 1), kLookingDown), 1, 1e-12);
    EXPECT_NEAR(GetSignedDistance(line, TestPoint(4, -2.5), kLookingDown), -2.5, 1e-12);
    // Seen from above, a point above the plane lies where it shows.
    EXPECT_NEAR(GetSignedDistance(line, TestPoint(4, 3, 7), kLookingDown), 3, 1e-12);
    EXPECT_EQ(GetSignedDistance(nullptr, TestPoint(4, 1), kLookingDown), 0);

    // A counter-clockwise circle has its inside to the left, and its offset outwards is the positive one.
    const OdDbCirclePtr circle = makeCircle({0, 0}, 2);
    // The point is 1.5 inside a circle of radius 2, hence on the left and positive. A positive
    // offset makes a circle larger, so the sign is turned for it and kept for the line.
    EXPECT_NEAR(GetSignedDistance(circle, TestPoint(0.5, 0), kLookingDown), 1.5, 1e-12);
    EXPECT_NEAR(GetOffsetDistanceByObjectType(circle, 1.5), -1.5, 1e-12);
    EXPECT_NEAR(GetOffsetDistanceByObjectType(line, 1.5), 1.5, 1e-12);
}

/// The offset by the signed distance of a point, adapted to the curve, runs through that point: whatever the kind
/// of curve, its way round and the side of the point.
TEST(CurvesHelper, OffsetBySignedDistanceRunsThroughThePoint)
{
    const std::vector<std::pair<const char*, OdDbCurvePtr>> curves = {
        {"line", makeLine({0, 0}, {10, 0})},
        {"construction line", makeXline({0, 0}, {10, 3})},
        {"circle", makeCircle({5, 0}, 4)},
        {"arc", makeArc({5, 0}, 4, 0.2, 2.8)},
        {"ellipse", makeEllipse({5, 0}, 6, 3)},
        {"open polyline", makePolyline({{0, 0}, {8, 0}, {8, 4, 0.5}, {12, 4}})},
        {"counter-clockwise loop", makePolyline({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, kClosedCurve)},
        {"clockwise loop", makePolyline({{0, 0}, {0, 6}, {10, 6}, {10, 0}}, kClosedCurve)},
        {"3D polyline loop", make3dPolyline({{0, 0}, {0, 6}, {10, 6}, {10, 0}}, kClosedCurve)},
        {"spline", makeSpline({{0, 0}, {3, 2}, {6, -1}, {10, 1}})},
    };
    const TestPoint probes[] = {{5, 1.2}, {5, -1.1}, {4.5, 2.2}, {6, 0.7}};
    for (const auto& [name, curve] : curves) {
        for (const TestPoint& probe : probes) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(probe.x) + "," + std::to_string(probe.y));
            // The circle of radius 4 about (5, 0), for example, has the probe (5, 1.2) on its
            // inside at 2.8; adapted, that is -2.8, and the offset circle of radius 1.2 runs
            // through the probe.
            const double distance = GetOffsetDistanceByObjectType(curve, GetSignedDistance(curve, probe, kLookingDown));
            OdArray<OdRxObjectPtr> parallels;
            if (!LuCurves::offsetCurve(curve, distance, LuCurves::kOffsetAsCurve, parallels, true))
                continue; // An inward offset past the middle has nothing left.
            // An offset may come in several pieces, so the nearest one counts. The huge start
            // value makes the check below fail if no piece came back.
            double nearest = 1e300;
            for (const OdRxObjectPtr& parallel : parallels) {
                OdGePoint3d closest;
                ASSERT_EQ(OdDbCurve::cast(parallel)->getClosestPointTo(probe, closest), eOk);
                nearest = std::min(nearest, closest.distanceTo(probe));
            }
            EXPECT_LT(nearest, 1e-6);
        }
    }
}

TEST(CurvesHelper, OffsetComesApartIntoLinesAndArcsOnRequest)
{
    const OdDbPolylinePtr polyline = makePolyline({{0, 0}, {4, 0}, {4, 4, 0.5}, {8, 4}});
    OdArray<OdRxObjectPtr> whole, apart;
    ASSERT_TRUE(LuCurves::offsetCurve(polyline, 1, LuCurves::kOffsetAsCurve, whole, true));
    ASSERT_TRUE(LuCurves::offsetCurve(polyline, 1, LuCurves::kOffsetExploded, apart, true));
    EXPECT_EQ(whole.size(), 1);
    EXPECT_EQ(apart.size(), 3);
    EXPECT_TRUE(OdDbArc::cast(apart[2]));

    OdArray<OdRxObjectPtr> none;
    // An inward offset of 1.5 leaves nothing of a circle of radius 1; the call returns false and
    // adds nothing to the array.
    EXPECT_FALSE(LuCurves::offsetCurve(makeCircle({0, 0}, 1), -1.5, LuCurves::kOffsetAsCurve, none, true));
    EXPECT_FALSE(LuCurves::offsetCurve(nullptr, 1, LuCurves::kOffsetAsCurve, none, true));
    EXPECT_TRUE(none.empty());
}

} // namespace
