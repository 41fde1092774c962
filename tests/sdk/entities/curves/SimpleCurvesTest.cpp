/*
 * Pins down single answers of lines, arcs, circles, ellipses and splines, then their intersections
 * and object snaps, with numbers that can be checked by hand. Two helpers ask for meeting points
 * and for snap points and demand success, so an empty list means that nothing was found and not
 * that the query failed. Many cases sit on a boundary: a curve without size, an arc bent across
 * its chord, a tangency, or a knot vector in the wrong order. Where a call must be refused,
 * several tests also check that the object or the output is left as it was.
 */
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "support/sdk/Matchers.h"

namespace {

using namespace testing;

OdGePoint3dArray meetings(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect mode)
{
    OdGePoint3dArray points;
    EXPECT_EQ(first->intersectWith(second, mode, points), eOk);
    return points;
}

// The same point serves as the pick and as the last point, so modes that start from the last
// point, such as tangent and perpendicular, can be steered with it. The empty matrix means a view
// that is not turned.
OdGePoint3dArray snaps(const OdDbEntity* entity, OdDb::OsnapMode mode, const TestPoint& point = {0, 0},
                       OdGsMarker marker = 0)
{
    OdGePoint3dArray points;
    EXPECT_EQ(entity->getOsnapPoints(mode, marker, point, point, {}, points), eOk);
    return points;
}

TEST(EndlessLines, AreToldApartByTheEndsTheyLack)
{
    const OdDbRayPtr ray = makeRay({1, 0}, {5, 0});
    const OdDbXlinePtr xline = makeXline({1, 0}, {5, 0});
    OdGePoint3d point;
    OdGeExtents3d extents;
    double distance = 0;

    EXPECT_EQ(ray->getStartPoint(point), eOk);
    EXPECT_EQ(ray->getEndPoint(point), eNotApplicable);
    EXPECT_EQ(xline->getStartPoint(point), eNotApplicable);
    EXPECT_EQ(ray->getGeomExtents(extents), eInvalidExtents);
    // The ray starts at x = 1 and runs to the right, so -2 is behind it, while the line that is
    // endless both ways passes there.
    EXPECT_EQ(ray->getDistAtPoint({-2, 0, 0}, distance), eInvalidInput);
    EXPECT_EQ(xline->getDistAtPoint({-2, 0, 0}, distance), eOk);
    // Distance is counted from the base point and is negative behind it: -2 - 1 = -3.
    EXPECT_DOUBLE_EQ(distance, -3);
}

TEST(EndlessLines, SplitIntoRaysAndLines)
{
    OdDbEntityPtrArray pieces;
    // The parameters are given out of order; the pieces still come sorted along the line.
    ASSERT_EQ(makeXline({0, 0}, {1, 0})->getSplitCurves(OdGeDoubleArray{2, -1}, pieces), eOk);

    ASSERT_THAT(pieces, ElementsAre(PassesThrough({{-9, 0}}), IsLine({-1, 0}, {2, 0}), PassesThrough({{9, 0}})));
    // The first piece is a ray that starts at the cut and runs backwards.
    EXPECT_THAT(OdDbRayPtr(pieces[0])->basePoint(), IsNear({-1, 0}));
}

TEST(Arc, HasItsPolarAngleAsParameterAndIsShortenedOrLengthenedByExtending)
{
    // The right half of the circle, from (0,-2) up to (0,2), with an end angle of more than a full
    // turn.
    const OdDbArcPtr arc = makeArc({0, 0}, 2, 1.5 * kPi, 2.5 * kPi);
    double param = 0;
    ASSERT_EQ(arc->getParamAtPoint({0, 2, 0}, param), eOk);
    // The parameter stays in the range of the arc and is not reduced to half of pi, which would
    // lie before the start.
    EXPECT_NEAR(param, 2.5 * kPi, kTestTolerance);
    // This point is on the circle but not on the arc.
    EXPECT_EQ(arc->getParamAtPoint({-2, 0, 0}, param), eInvalidInput);

    // The new start is the point of the circle towards (5,0), which shortens the arc, while the
    // new end lengthens it. The upper half remains.
    arc->extend(true, {5, 0, 0});
    arc->extend(false, {-2, 0, 0});
    EXPECT_THAT(arc, IsArc({0, 0}, 2, {2, 0}, {-2, 0}));
}

TEST(Arc, StaysInItsPlaneWhenItsMiddleGripCrossesTheChord)
{
    const OdDbArcPtr arc = makeArc({0, 0}, 2, 0, kPi);
    // This puts the middle at (0,0), in line with both ends, and no circle passes through three
    // such points. The arc has to stay unchanged, because the next move starts again from (0,2).
    EXPECT_EQ(arc->moveGripPointsAt({2}, {0, -2, 0}), eDegenerateGeometry);
    EXPECT_EQ(arc->moveGripPointsAt({2}, {0, -4, 0}), eOk);
    // The arc now sags below its chord. It still runs counterclockwise about +Z, so its ends
    // change places and the normal does not flip.
    EXPECT_THAT(arc, IsArc({0, 0}, 2, {-2, 0}, {2, 0}));
    EXPECT_THAT(arc->normal(), IsNear({0, 0, 1}));
}

TEST(Circle, RefusesUnevenScalingButItsCopyBecomesAnEllipse)
{
    const OdDbCirclePtr circle = makeCircle({1, 0}, 2);
    const OdGeMatrix3d stretch = OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1));
    OdDbEntityPtr copy;

    EXPECT_EQ(circle->transformBy(stretch), eCannotScaleNonUniformly);
    EXPECT_THAT(circle, IsCircle({1, 0}, 2));
    ASSERT_EQ(circle->getTransformedCopy(stretch, copy), eOk);
    // The radius of 2 becomes 2 along X and 6 along Y, a ratio of one third.
    EXPECT_NEAR(OdDbEllipsePtr(copy)->radiusRatio(), 1.0 / 3, kTestTolerance);
}

TEST(Curves, OfNoSizeAnswerWithoutNaN)
{
    // Each of these has shrunk to the point (1,1) and so has no direction to divide by. The last
    // one even carries a bulge between two equal vertices.
    const OdDbCurvePtr curves[] = {makeCircle({1, 1}, 0), makeArc({1, 1}, 0, 1, 2), makeLine({1, 1}, {1, 1}),
                                   makePolyline({{1, 1}}), makePolyline({{1, 1, 1}, {1, 1}}, kClosedCurve)};
    for (const OdDbCurvePtr& curve : curves) {
        SCOPED_TRACE(describeEntity(curve));
        OdGePoint3d closest, start;
        OdDbEntityPtrArray parts;
        // The final argument asks to prolong the curve, which is where a missing direction would
        // matter.
        EXPECT_EQ(curve->getClosestPointTo({4, 5, 0}, closest, true), eOk);
        EXPECT_EQ(curve->getPointAtDist(0, start), eOk);
        EXPECT_THAT((std::vector{closest, start}), Each(IsNear({1, 1})));
        EXPECT_THAT(meetings(curve, makeLine({0, 5}, {9, 5}), OdDb::kExtendBoth), IsEmpty());
        EXPECT_NE(curve->getOffsetCurves(-1, parts), eOk);
    }
}

TEST(Ellipse, TakesAnglesThatDifferFromItsParameters)
{
    const OdDbEllipsePtr ellipse = makeEllipse({0, 0}, 4, 2, kPi / 4, kTwoPi + 0.1);
    OdGePoint3d start;
    ellipse->getStartPoint(start);
    // The start angle is the true direction of the point, so 45 degrees gives equal x and y. The
    // parameter there is atan(2), about 1.107, and not 0.785.
    EXPECT_NEAR(start.x, start.y, kTestTolerance);
    EXPECT_NEAR(ellipse->startAngle(), kPi / 4, kTestTolerance);
    // The end is 0.1 past a full turn, but the start is at 0.785, so a gap of about 0.685 radians
    // stays open.
    EXPECT_FALSE(ellipse->isClosed());

    // Start and end now point the same way, which stands for the full ellipse and not for an empty
    // one.
    ellipse->setStartAngle(kTwoPi);
    ellipse->setEndAngle(0);
    double area = 0;
    EXPECT_TRUE(ellipse->isClosed());
    EXPECT_EQ(ellipse->getArea(area), eOk);
    EXPECT_NEAR(area, 8 * kPi, kTestTolerance);
    // The first radius has to be the longer one.
    EXPECT_THROW(makeEllipse({0, 0}, 2, 4), OdError);
}

TEST(Spline, KeepsItsShapeAcrossTypesAndStaysClosedWhenRefitted)
{
    const std::vector<TestPoint> points{{0, 0}, {6, -1}, {8, 4}, {2, 6}};
    const OdDbSplinePtr spline = makeSpline(points, kClosedCurve);
    const double length = spline->length();

    spline->setType(OdDbSpline::kControlPoints);
    spline->setType(OdDbSpline::kFitPoints);
    // The same points without the closing flag must keep the spline closed, with the shape it had
    // before its type changed.
    ASSERT_EQ(spline->setFitData({points.begin(), points.end()}, 3, 0), eOk);
    EXPECT_TRUE(spline->isClosed());
    EXPECT_NEAR(spline->length(), length, kTestTolerance);
    EXPECT_THAT(spline, PassesThrough(points));

    spline->setType(OdDbSpline::kControlPoints);
    // The first control point is where a closed spline joins its end, so moving it could tear the
    // curve open. A moved frame no longer follows the fit points, and these are dropped.
    ASSERT_EQ(spline->moveGripPointsAt({0}, {-1, -1, 0}), eOk);
    EXPECT_TRUE(spline->isClosed());
    EXPECT_FALSE(spline->hasFitData());
}

TEST(Spline, RefusesBadDataAndStaysAsItWas)
{
    const OdDbSplinePtr spline = makeSpline({{0, 0}, {2, 2}, {4, 0}});
    const OdGePoint3dArray frame{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};

    // The knot count is right for three points of degree 2, namely 3 + 2 + 1 = 6, but the values
    // descend, and knots may not decrease.
    EXPECT_EQ(spline->setNurbsData(2, false, false, false, frame, OdGeDoubleArray{1, 1, 1, 0, 0, 0}, {}, 0),
              eInvalidInput);
    // A single point is too few for a curve.
    EXPECT_EQ(spline->setFitData({{1, 1, 0}}, 3, 0), eInvalidInput);
    EXPECT_THAT(spline, PassesThrough({{2, 2}}));
    EXPECT_EQ(spline->numFitPoints(), 3);
}

// The palette's rows and a cloud made of a spline read its points one by one, the first among them.
TEST(Spline, GivesEachOfItsPointsByIndexAndRefusesAnIndexOutsideThem)
{
    const OdDbSplinePtr spline = makeSpline({{1, 2}, {4, 6}, {7, 3}});
    OdGePoint3dArray controls;
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    OdGeDoubleArray knots, weights;
    double controlTolerance = 0, knotTolerance = 0;
    spline->getNurbsData(degree, rational, closed, periodic, controls, knots, weights, controlTolerance, knotTolerance);
    ASSERT_GE(controls.size(), 3);

    // Each row pairs one way of reading points with the count and the ends it must agree with, so
    // both kinds go through the same checks.
    const struct {
        const char* what;
        std::function<OdResult(int, OdGePoint3d&)> pointAt;
        int count;
        OdGePoint3d first;
        OdGePoint3d last;
    } kinds[] = {
        {"control points", [&](int index, OdGePoint3d& point) { return spline->getControlPointAt(index, point); },
         spline->numControlPoints(), controls.first(), controls.last()},
        {"fit points",
         [&](int index, OdGePoint3d& point) { return spline->getFitPointAt(index, point); },
         spline->numFitPoints(),
         {1, 2, 0},
         {7, 3, 0}},
    };
    for (const auto& [what, pointAt, count, first, last] : kinds) {
        SCOPED_TRACE(what);
        OdGePoint3d point(-9, -9, -9);
        EXPECT_EQ(pointAt(0, point), eOk);
        EXPECT_THAT(point, IsNear(first));
        EXPECT_EQ(pointAt(count - 1, point), eOk);
        EXPECT_THAT(point, IsNear(last));
        // The indexes just outside the valid range on both sides, since count itself is already
        // one too many.
        for (const int outside : {-1, count}) {
            point = {-9, -9, -9};
            EXPECT_EQ(pointAt(outside, point), eInvalidIndex) << outside;
            // A refused index must leave the caller's point untouched; the unlikely value set
            // before the call makes any write show.
            EXPECT_THAT(point, IsNear({-9, -9, -9})) << outside;
        }
    }
}

// A spline of control points edited by fit points passes through them: it has no fit tolerance, which its file would
// give other programs to refit it by.
TEST(Spline, MadeOneOfFitPointsPassesThroughThemWithNoTolerance)
{
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. This spline starts without fit
    // points, so the change of type has to make them.
    ASSERT_EQ(spline->setNurbsData(3, false, false, false, {{0, 0, 0}, {2, 3, 0}, {5, -1, 0}, {7, 2, 0}},
                                   OdGeDoubleArray{0, 0, 0, 0, 1, 1, 1, 1}, {}, 0),
              eOk);
    ASSERT_EQ(spline->setType(OdDbSpline::kFitPoints), eOk);
    OdGePoint3dArray points;
    int degree = 0;
    // Starts at a value that differs from the expected 0, so a getter that did not fill it in
    // would be noticed.
    double tolerance = -1;
    bool hasTangents = false;
    OdGeVector3d start, end;
    OdGe::KnotParameterization parameterization = OdGe::kChord;
    ASSERT_EQ(spline->getFitData(points, degree, tolerance, hasTangents, start, end, parameterization), eOk);
    EXPECT_EQ(tolerance, 0);
    EXPECT_THAT(spline, PassesThrough({points.begin(), points.end()}));
}

TEST(Spline, HasItsNegativeParallelOnTheInnerSideWhicheverWayItRuns)
{
    const OdDbSplinePtr arch = makeSpline({{0, 0}, {4, 4}, {8, 0}});
    // Reversing in the loop header gives a second pass with the arch running the other way. The
    // parallel must pass half a unit below the top at (4,4) both times.
    for (int direction = 0; direction < 2; ++direction, arch->reverseCurve()) {
        OdDbEntityPtrArray parallels;
        arch->getOffsetCurves(-0.5, parallels);
        EXPECT_THAT(parallels, ElementsAre(PassesThrough({{4, 3.5}}, 1e-4)));
    }
}

// Which side is inner follows how the control polygon turns as a whole, also for a polygon of three points and for
// one that turns first one way and then further the other: OFFSET works out the side of a pick the same way.
TEST(Spline, HasItsNegativeParallelOnTheSideItsControlPolygonTurnsTo)
{
    const struct {
        const char* what;
        int degree;
        OdGePoint3dArray controls;
        OdGeDoubleArray knots;
        // Left is meant as seen when travelling along the curve. The arch turns right throughout.
        // The cubic turns right by about 53 degrees and then left by about 76, which leaves a net
        // turn of 23 degrees to the left.
        bool toTheLeft;
    } shapes[] = {
        {"a quadratic arch", 2, {{0, 0, 0}, {4, 4, 0}, {8, 0, 0}}, {0, 0, 0, 1, 1, 1}, false},
        {"a cubic that turns left more than right",
         3,
         {{0, 0, 0}, {3, 4, 0}, {6, 4, 0}, {7, 8, 0}},
         {0, 0, 0, 0, 1, 1, 1, 1},
         true},
    };
    for (const auto& [what, degree, controls, knots, toTheLeft] : shapes) {
        SCOPED_TRACE(what);
        const OdDbSplinePtr spline = OdDbSpline::createObject();
        ASSERT_EQ(spline->setNurbsData(degree, false, false, false, controls, knots, {}, 0), eOk);
        OdGePoint3d middle;
        OdGeVector3d along;
        ASSERT_EQ(spline->getPointAtParam(0.5, middle), eOk);
        ASSERT_EQ(spline->getFirstDeriv(0.5, along), eOk);
        OdDbEntityPtrArray parallels;
        ASSERT_EQ(spline->getOffsetCurves(-0.5, parallels), eOk);
        ASSERT_EQ(parallels.size(), 1);
        // The point of the parallel nearest to the middle of the spline shows on which side the
        // parallel lies.
        OdGePoint3d near;
        ASSERT_EQ(OdDbCurve::cast(parallels[0])->getClosestPointTo(middle, near), eOk);
        EXPECT_NEAR(middle.distanceTo(near), 0.5, 1e-3);
        // The Z part of the cross product is positive when the parallel lies to the left of the
        // direction of travel.
        EXPECT_EQ(along.crossProduct(near - middle).z > 0, toTheLeft);
    }
}

TEST(Intersection, ProlongsOnlyWhatTheModeNames)
{
    const OdDbLinePtr line = makeLine({-1, 0}, {1, 0});
    const OdDbArcPtr arc = makeArc({0, 0}, 3, -1, 1);

    EXPECT_THAT(meetings(line, arc, OdDb::kOnBothOperands), IsEmpty());
    // Completing the arc to its circle of radius 3 does not help while the line ends at x = 1.
    EXPECT_THAT(meetings(line, arc, OdDb::kExtendArg), IsEmpty());
    EXPECT_THAT(meetings(line, arc, OdDb::kExtendThis), ElementsAre(IsNear({3, 0})));
    // The line's carrier meets the circle at both -3 and 3, but the arc covers just the latter, so
    // the former needs both to be prolonged. The order follows the first curve.
    EXPECT_THAT(meetings(line, arc, OdDb::kExtendBoth), ElementsAre(IsNear({-3, 0}), IsNear({3, 0})));
}

TEST(Intersection, ProlongsAPolylineOnlyOutwardsAndASplineAlongItsTangent)
{
    // The doubled first vertex makes a segment without direction, so the prolongation has to take
    // its direction from the next segment.
    const OdDbPolylinePtr corner = makePolyline({{0, 0}, {0, 0}, {4, 0}, {4, 4}});
    EXPECT_THAT(meetings(corner, makeCircle({4, 0}, 6), OdDb::kExtendThis),
                ElementsAre(IsNear({-2, 0}), IsNear({4, 6})));

    const OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setFitData({{0, 0, 0}, {4, 4, 0}}, 3, 0, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    // The end tangent points up, so the spline goes on vertically from (4,4) to y = 9. In the same
    // way its start goes on to the left along the X axis, where the nearest point to (-5,1) is
    // (-5,0).
    EXPECT_THAT(meetings(spline, makeLine({-3, 9}, {9, 9}), OdDb::kExtendThis), ElementsAre(IsNear({4, 9})));
    OdGePoint3d closest;
    spline->getClosestPointTo({-5, 1, 0}, closest, true);
    EXPECT_THAT(closest, IsNear({-5, 0}));
}

TEST(Intersection, GivesAVertexAndATangencyOnce)
{
    // The diagonal passes through two corners, each shared by two sides, and each must come out
    // once. The order follows the rectangle, although the line runs the other way.
    EXPECT_THAT(meetings(makeRectangle({0, 0}, {4, 4}), makeLine({5, 5}, {-1, -1}), OdDb::kOnBothOperands),
                ElementsAre(IsNear({0, 0}), IsNear({4, 4})));
    // The centres are 5 apart, which equals 2 + 3, so the circles touch at two fifths of the way:
    // (1.2,1.6).
    EXPECT_THAT(meetings(makeCircle({0, 0}, 2), makeCircle({3, 4}, 3), OdDb::kOnBothOperands),
                ElementsAre(IsNear({1.2, 1.6})));
}

TEST(Intersection, OfLongPolylinesFindsEveryCrossing)
{
    // Testing every segment against every other would take 400 million pairs. The two zigzags run
    // in opposite phase and cross once per step, at half height, and their prolonged ends move
    // apart without adding a crossing.
    constexpr int kSegments = 20000;
    std::vector<TestVertex> zigzag, opposite;
    for (int index = 0; index <= kSegments; ++index) {
        zigzag.push_back({double(index), double(index % 2)});
        opposite.push_back({double(index), double(1 - index % 2)});
    }
    EXPECT_EQ(meetings(makePolyline(zigzag), makePolyline(opposite), OdDb::kExtendBoth).size(), kSegments);
}

TEST(Snaps, LieWhereADrafterExpectsThem)
{
    const OdDbArcPtr arc = makeArc({0, 0}, 2, 0, kPi);
    EXPECT_THAT(snaps(arc, OdDb::kOsModeEnd), ElementsAre(IsNear({2, 0}), IsNear({-2, 0})));
    EXPECT_THAT(snaps(arc, OdDb::kOsModeMid), ElementsAre(IsNear({0, 2})));
    EXPECT_THAT(snaps(arc, OdDb::kOsModeCen), ElementsAre(IsNear({0, 0})));
    // Quadrant points at 0, 90 and 180 degrees lie on the half circle; the one at 270 does not.
    EXPECT_THAT(snaps(arc, OdDb::kOsModeQuad), SizeIs(3));
    // The tangent from a point at distance 4 touches a circle of radius 2 at 60 degrees, as cos 60
    // = 2/4. Its mirror image below is off the arc.
    EXPECT_THAT(snaps(arc, OdDb::kOsModeTan, {4, 0}), ElementsAre(IsNear({1, std::sqrt(3)})));
    EXPECT_THAT(snaps(arc, OdDb::kOsModePerp, {0, 9}), ElementsAre(IsNear({0, 2})));
    // The height of 7 has no influence, because nearness is judged as seen in the view.
    EXPECT_THAT(snaps(arc, OdDb::kOsModeNear, {3, 4, 7}), ElementsAre(IsNear({1.2, 1.6})));
    EXPECT_THAT(snaps(makeCircle({0, 0}, 2), OdDb::kOsModeEnd), IsEmpty());
    // The line climbs 10 for each unit of x. Seen from above, the nearest point is at x = 3 with a
    // height of 30, while the nearest in space would be close to the start.
    EXPECT_THAT(snaps(makeLine({0, 0, 0}, {4, 0, 40}), OdDb::kOsModeNear, {3, 1}), ElementsAre(IsNear({3, 0, 30})));

    const OdDbPolylinePtr rectangle = makeRectangle({0, 0}, {4, 2});
    EXPECT_THAT(snaps(rectangle, OdDb::kOsModeEnd), SizeIs(4));
    // Marker 2 picks the second side, the right one, so its middle alone is returned.
    EXPECT_THAT(snaps(rectangle, OdDb::kOsModeMid, {0, 0}, 2), ElementsAre(IsNear({4, 1})));
}

// A pick names the part of the object under the cursor; a figure whose sides carry no such names snaps with all of
// them. Near looks along the view, wherever the view has been moved to.
TEST(Snaps, FollowThePickAndTheView)
{
    const OdDbSolidPtr solid = OdDbSolid::createObject();
    // The corners go row by row and not around the outline: the third lies above the first.
    for (int index = 0; const TestPoint& corner : {TestPoint{0, 0}, {4, 0}, {0, 2}, {4, 2}})
        solid->setPointAt(index++, corner);
    const OdGePoint3dArray unpicked = snaps(solid, OdDb::kOsModeEnd);
    // Two empty lists would also be equal, so the next comparison needs this one first.
    ASSERT_THAT(unpicked, Not(IsEmpty()));
    EXPECT_THAT(snaps(solid, OdDb::kOsModeEnd, {0, 0}, 7), ElementsAreArray(unpicked));

    OdGePoint3dArray near;
    // The cursor floats above the line, and the view is shifted but not turned. The shift must not
    // leak into the direction of sight, so the cursor still drops straight onto (4,0).
    const OdGePoint3d cursor(4, 2, 5);
    EXPECT_EQ(makeLine({0, 0}, {10, 0})
                  ->getOsnapPoints(OdDb::kOsModeNear, 0, cursor, cursor, OdGeMatrix3d::translation({50, 20, 0}), near),
              eOk);
    EXPECT_THAT(near, ElementsAre(IsNear({4, 0})));
}

} // namespace
