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
    EXPECT_EQ(ray->getDistAtPoint({-2, 0, 0}, distance), eInvalidInput);
    EXPECT_EQ(xline->getDistAtPoint({-2, 0, 0}, distance), eOk);
    EXPECT_DOUBLE_EQ(distance, -3);
}

TEST(EndlessLines, SplitIntoRaysAndLines)
{
    OdDbEntityPtrArray pieces;
    ASSERT_EQ(makeXline({0, 0}, {1, 0})->getSplitCurves(OdGeDoubleArray{2, -1}, pieces), eOk);

    ASSERT_THAT(pieces, ElementsAre(PassesThrough({{-9, 0}}), IsLine({-1, 0}, {2, 0}), PassesThrough({{9, 0}})));
    EXPECT_THAT(OdDbRayPtr(pieces[0])->basePoint(), IsNear({-1, 0}));
}

TEST(Arc, HasItsPolarAngleAsParameterAndIsShortenedOrLengthenedByExtending)
{
    const OdDbArcPtr arc = makeArc({0, 0}, 2, 1.5 * kPi, 2.5 * kPi);
    double param = 0;
    ASSERT_EQ(arc->getParamAtPoint({0, 2, 0}, param), eOk);
    EXPECT_NEAR(param, 2.5 * kPi, kTestTolerance);
    EXPECT_EQ(arc->getParamAtPoint({-2, 0, 0}, param), eInvalidInput);

    arc->extend(true, {5, 0, 0});
    arc->extend(false, {-2, 0, 0});
    EXPECT_THAT(arc, IsArc({0, 0}, 2, {2, 0}, {-2, 0}));
}

TEST(Arc, StaysInItsPlaneWhenItsMiddleGripCrossesTheChord)
{
    const OdDbArcPtr arc = makeArc({0, 0}, 2, 0, kPi);
    EXPECT_EQ(arc->moveGripPointsAt({2}, {0, -2, 0}), eDegenerateGeometry);
    EXPECT_EQ(arc->moveGripPointsAt({2}, {0, -4, 0}), eOk);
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
    EXPECT_NEAR(OdDbEllipsePtr(copy)->radiusRatio(), 1.0 / 3, kTestTolerance);
}

TEST(Curves, OfNoSizeAnswerWithoutNaN)
{
    const OdDbCurvePtr curves[] = {makeCircle({1, 1}, 0), makeArc({1, 1}, 0, 1, 2), makeLine({1, 1}, {1, 1}),
                                   makePolyline({{1, 1}}), makePolyline({{1, 1, 1}, {1, 1}}, kClosedCurve)};
    for (const OdDbCurvePtr& curve : curves) {
        SCOPED_TRACE(describeEntity(curve));
        OdGePoint3d closest, start;
        OdDbEntityPtrArray parts;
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
    EXPECT_NEAR(start.x, start.y, kTestTolerance);
    EXPECT_NEAR(ellipse->startAngle(), kPi / 4, kTestTolerance);
    EXPECT_FALSE(ellipse->isClosed());

    ellipse->setStartAngle(kTwoPi);
    ellipse->setEndAngle(0);
    double area = 0;
    EXPECT_TRUE(ellipse->isClosed());
    EXPECT_EQ(ellipse->getArea(area), eOk);
    EXPECT_NEAR(area, 8 * kPi, kTestTolerance);
    EXPECT_THROW(makeEllipse({0, 0}, 2, 4), OdError);
}

TEST(Spline, KeepsItsShapeAcrossTypesAndStaysClosedWhenRefitted)
{
    const std::vector<TestPoint> points{{0, 0}, {6, -1}, {8, 4}, {2, 6}};
    const OdDbSplinePtr spline = makeSpline(points, kClosedCurve);
    const double length = spline->length();

    spline->setType(OdDbSpline::kControlPoints);
    spline->setType(OdDbSpline::kFitPoints);
    ASSERT_EQ(spline->setFitData({points.begin(), points.end()}, 3, 0), eOk);
    EXPECT_TRUE(spline->isClosed());
    EXPECT_NEAR(spline->length(), length, kTestTolerance);
    EXPECT_THAT(spline, PassesThrough(points));

    spline->setType(OdDbSpline::kControlPoints);
    ASSERT_EQ(spline->moveGripPointsAt({0}, {-1, -1, 0}), eOk);
    EXPECT_TRUE(spline->isClosed());
    EXPECT_FALSE(spline->hasFitData());
}

TEST(Spline, RefusesBadDataAndStaysAsItWas)
{
    const OdDbSplinePtr spline = makeSpline({{0, 0}, {2, 2}, {4, 0}});
    const OdGePoint3dArray frame{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};

    EXPECT_EQ(spline->setNurbsData(2, false, false, false, frame, OdGeDoubleArray{1, 1, 1, 0, 0, 0}, {}, 0),
              eInvalidInput);
    EXPECT_EQ(spline->setFitData({{1, 1, 0}}, 3, 0), eInvalidInput);
    EXPECT_THAT(spline, PassesThrough({{2, 2}}));
    EXPECT_EQ(spline->numFitPoints(), 3);
}

TEST(Spline, HasItsNegativeParallelOnTheInnerSideWhicheverWayItRuns)
{
    const OdDbSplinePtr arch = makeSpline({{0, 0}, {4, 4}, {8, 0}});
    for (int direction = 0; direction < 2; ++direction, arch->reverseCurve()) {
        OdDbEntityPtrArray parallels;
        arch->getOffsetCurves(-0.5, parallels);
        EXPECT_THAT(parallels, ElementsAre(PassesThrough({{4, 3.5}}, 1e-4)));
    }
}

TEST(Intersection, ProlongsOnlyWhatTheModeNames)
{
    const OdDbLinePtr line = makeLine({-1, 0}, {1, 0});
    const OdDbArcPtr arc = makeArc({0, 0}, 3, -1, 1);

    EXPECT_THAT(meetings(line, arc, OdDb::kOnBothOperands), IsEmpty());
    EXPECT_THAT(meetings(line, arc, OdDb::kExtendArg), IsEmpty());
    EXPECT_THAT(meetings(line, arc, OdDb::kExtendThis), ElementsAre(IsNear({3, 0})));
    EXPECT_THAT(meetings(line, arc, OdDb::kExtendBoth), ElementsAre(IsNear({-3, 0}), IsNear({3, 0})));
}

TEST(Intersection, ProlongsAPolylineOnlyOutwardsAndASplineAlongItsTangent)
{
    const OdDbPolylinePtr corner = makePolyline({{0, 0}, {0, 0}, {4, 0}, {4, 4}});
    EXPECT_THAT(meetings(corner, makeCircle({4, 0}, 6), OdDb::kExtendThis),
                ElementsAre(IsNear({-2, 0}), IsNear({4, 6})));

    const OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setFitData({{0, 0, 0}, {4, 4, 0}}, 3, 0, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    EXPECT_THAT(meetings(spline, makeLine({-3, 9}, {9, 9}), OdDb::kExtendThis), ElementsAre(IsNear({4, 9})));
    OdGePoint3d closest;
    spline->getClosestPointTo({-5, 1, 0}, closest, true);
    EXPECT_THAT(closest, IsNear({-5, 0}));
}

TEST(Intersection, GivesAVertexAndATangencyOnce)
{
    EXPECT_THAT(meetings(makeRectangle({0, 0}, {4, 4}), makeLine({5, 5}, {-1, -1}), OdDb::kOnBothOperands),
                ElementsAre(IsNear({0, 0}), IsNear({4, 4})));
    EXPECT_THAT(meetings(makeCircle({0, 0}, 2), makeCircle({3, 4}, 3), OdDb::kOnBothOperands),
                ElementsAre(IsNear({1.2, 1.6})));
}

TEST(Intersection, OfLongPolylinesFindsEveryCrossing)
{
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
    EXPECT_THAT(snaps(arc, OdDb::kOsModeQuad), SizeIs(3));
    EXPECT_THAT(snaps(arc, OdDb::kOsModeTan, {4, 0}), ElementsAre(IsNear({1, std::sqrt(3)})));
    EXPECT_THAT(snaps(arc, OdDb::kOsModePerp, {0, 9}), ElementsAre(IsNear({0, 2})));
    EXPECT_THAT(snaps(arc, OdDb::kOsModeNear, {3, 4, 7}), ElementsAre(IsNear({1.2, 1.6})));
    EXPECT_THAT(snaps(makeCircle({0, 0}, 2), OdDb::kOsModeEnd), IsEmpty());
    EXPECT_THAT(snaps(makeLine({0, 0, 0}, {4, 0, 40}), OdDb::kOsModeNear, {3, 1}), ElementsAre(IsNear({3, 0, 30})));

    const OdDbPolylinePtr rectangle = makeRectangle({0, 0}, {4, 2});
    EXPECT_THAT(snaps(rectangle, OdDb::kOsModeEnd), SizeIs(4));
    EXPECT_THAT(snaps(rectangle, OdDb::kOsModeMid, {0, 0}, 2), ElementsAre(IsNear({4, 1})));
}

// A pick names the part of the object under the cursor; a figure whose sides carry no such names snaps with all of
// them. Near looks along the view, wherever the view has been moved to.
TEST(Snaps, FollowThePickAndTheView)
{
    const OdDbSolidPtr solid = OdDbSolid::createObject();
    for (int index = 0; const TestPoint& corner : {TestPoint{0, 0}, {4, 0}, {0, 2}, {4, 2}})
        solid->setPointAt(index++, corner);
    const OdGePoint3dArray unpicked = snaps(solid, OdDb::kOsModeEnd);
    ASSERT_THAT(unpicked, Not(IsEmpty()));
    EXPECT_THAT(snaps(solid, OdDb::kOsModeEnd, {0, 0}, 7), ElementsAreArray(unpicked));

    OdGePoint3dArray near;
    const OdGePoint3d cursor(4, 2, 5);
    EXPECT_EQ(makeLine({0, 0}, {10, 0})
                  ->getOsnapPoints(OdDb::kOsModeNear, 0, cursor, cursor, OdGeMatrix3d::translation({50, 20, 0}), near),
              eOk);
    EXPECT_THAT(near, ElementsAre(IsNear({4, 0})));
}

} // namespace
