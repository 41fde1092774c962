/*
 * Turns spline-fit polylines into splines and splines into polylines through CLuSplineUtils, then
 * compares geometry, properties and counts with values worked out by hand. Free functions build
 * the input and copy a spline's data into plain containers. The single conversion takes a polyline
 * by its object id, so the polyline has to be in the drawing before the call, while the spline it
 * fills need not be. The selection tests instead pass a list of ids, model space opened for write
 * and a counter that runs on from call to call.
 */
#include "boundary/splines/LuSplineUtils.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "support/sdk/Entities.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

namespace {

using namespace testing;

constexpr double kTolerance = 1e-9;

/// A spline-fit polyline given by its control vertices, as a file holds it.
OdDb2dPolylinePtr splineFit2d(OdDb::Poly2dType type, const std::vector<OdGePoint2d>& controls, bool closed = false)
{
    const OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->setPolyType(type);
    polyline->setClosed(closed);
    for (const OdGePoint2d& point : controls) {
        const OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        // The height stays 0 here; a test that wants one sets the elevation of the polyline.
        vertex->setPosition(OdGePoint3d(point.x, point.y, 0));
        vertex->setVertexType(OdDbVertex::kSplineControl);
        polyline->appendVertex(vertex);
    }
    // A fit vertex between the control ones must not be taken for one of them.
    const OdDb2dVertexPtr fit = OdDb2dVertex::createObject();
    // Appended after the last control vertex and far from the control points used below, so taking
    // it in would show at once: six control vertices would give seven control points.
    fit->setPosition(OdGePoint3d(100, 100, 0));
    fit->setVertexType(OdDbVertex::kSplineFit);
    polyline->appendVertex(fit);
    return polyline;
}

OdDb3dPolylinePtr splineFit3d(OdDb::Poly3dType type, const std::vector<TestPoint>& controls)
{
    const OdDb3dPolylinePtr polyline = make3dPolyline(controls);
    polyline->setPolyType(type);
    return polyline;
}

struct Nurbs {
    OdGePoint3dArray controlPoints;
    OdGeDoubleArray knots;
    bool periodic = false;
};

Nurbs nurbsOf(const OdDbSpline& spline)
{
    Nurbs nurbs;
    // getNurbsData fills its outputs in one call, so these locals just receive the values that the
    // tests don't compare.
    int degree = 0;
    bool rational = false, closed = false;
    OdGeDoubleArray weights;
    double pointTolerance = 0, knotTolerance = 0;
    spline.getNurbsData(degree, rational, closed, nurbs.periodic, nurbs.controlPoints, nurbs.knots, weights,
                        pointTolerance, knotTolerance);
    return nurbs;
}

// Gives null if the object is not a T, and also if it is erased, because the open doesn't ask for
// erased objects.
template <class T>
OdSmartPtr<T> read(OdDbObjectId id)
{
    return T::cast(id.openObject());
}

double endOf(const OdDbCurve& curve)
{
    double param = 0;
    curve.getEndParam(param);
    return param;
}

std::vector<double> valuesOf(const OdGeDoubleArray& array)
{
    return {array.begin(), array.end()};
}

class SplineUtils : public Test {
protected:
    // Adds the polyline to the drawing to get an id for it, and returns null when the conversion
    // reports failure, so a test checks the outcome by checking the pointer. The spline itself is
    // not added to the drawing.
    OdDbSplinePtr converted(const OdDb2dPolylinePtr& polyline)
    {
        const OdDbObjectId id = drawing.add(polyline);
        const OdDbSplinePtr spline = OdDbSpline::createObject();
        return utils.convertPolyline2dToSpline(id, spline) ? spline : nullptr;
    }

    OdSmartPtr<OdDbBlockTableRecord> modelSpace() const
    {
        return OdDbBlockTableRecord::cast(drawing->getModelSpaceId().openObject(OdDb::kForWrite));
    }

    // Skips erased entities, so a polyline that DELOBJ removed would not count.
    int countOf(const OdRxClass* type) const
    {
        return std::ranges::count_if(drawing.entities(), [&](const OdDbEntityPtr& entity) {
            return entity->isKindOf(type) && !entity->isErased();
        });
    }

    TestDrawing drawing;
    CLuSplineUtils utils;
};

TEST_F(SplineUtils, BuildsUniformKnotsFromTheControlVertices)
{
    // controlPoints is the expected number in the spline, which can be larger than the number of
    // vertices given in controls.
    struct Row {
        OdDb::Poly2dType type;
        std::vector<OdGePoint2d> controls;
        bool closed;
        int controlPoints;
        std::vector<double> knots;
        bool periodic;
    };
    const double third = 1.0 / 3;
    // The knot count is control points + degree + 1. Six cubic points give 10 knots: four equal
    // ones at each end and 6 - 3 = 3 spans between them, hence 1/3 and 2/3. The closed quadratic
    // repeats 2 of its 4 vertices to wrap around, which makes 6 points and 6 + 2 + 1 = 9 knots;
    // they are evenly spaced by 1/9 with no repeated ends, as a periodic curve has no end to
    // clamp.
    const std::vector<Row> rows = {
        {OdDb::k2dCubicSplinePoly,
         {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {5, 2}},
         false,
         6,
         {0, 0, 0, 0, third, 2 * third, 1, 1, 1, 1},
         false},
        // Three control vertices are too few for a cubic, so the middle one counts twice.
        {OdDb::k2dCubicSplinePoly, {{0, 0}, {1, 2}, {2, 0}}, false, 4, {0, 0, 0, 0, 1, 1, 1, 1}, false},
        {OdDb::k2dQuadSplinePoly, {{0, 0}, {1, 2}, {2, 0}}, false, 3, {0, 0, 0, 1, 1, 1}, false},
        {OdDb::k2dQuadSplinePoly,
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
         true,
         6,
         {0, 1.0 / 9, 2.0 / 9, 3.0 / 9, 4.0 / 9, 5.0 / 9, 6.0 / 9, 7.0 / 9, 8.0 / 9},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.controlPoints);
        const OdDbSplinePtr spline = converted(splineFit2d(row.type, row.controls, row.closed));
        ASSERT_TRUE(spline);
        const Nurbs nurbs = nurbsOf(*spline);
        EXPECT_EQ(nurbs.controlPoints.size(), row.controlPoints);
        EXPECT_THAT(valuesOf(nurbs.knots), Pointwise(DoubleNear(kTolerance), row.knots));
        EXPECT_EQ(nurbs.periodic, row.periodic);
        EXPECT_EQ(spline->degree(), row.type == OdDb::k2dCubicSplinePoly ? 3 : 2);
    }
}

TEST_F(SplineUtils, KeepsTheExtendedDataAndPropertiesOfThePolyline)
{
    // The application name has to be registered in the drawing before extended data can be
    // attached under it.
    drawing->newRegApp("SURVEY");
    const OdDb2dPolylinePtr polyline =
        splineFit2d(OdDb::k2dCubicSplinePoly, {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {5, 2}});
    polyline->setColorIndex(3);
    polyline->setXData(OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "SURVEY").add(1000, "station 7").first());

    const OdDbSplinePtr spline = converted(polyline);
    ASSERT_TRUE(spline);
    EXPECT_EQ(spline->colorIndex(), 3);
    const OdResBufPtr xdata = spline->xData("SURVEY");
    // The chain starts with the application name, so the string is the second item.
    ASSERT_TRUE(xdata && xdata->next());
    EXPECT_EQ(xdata->next()->getString(), "station 7");
}

TEST_F(SplineUtils, PlacesATiltedPolylinesSplineWhereThePolylineIs)
{
    const OdDb2dPolylinePtr polyline =
        splineFit2d(OdDb::k2dCubicSplinePoly, {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {5, 2}});
    // Tilts the plane by 45 degrees about the x axis. With elevation 2, the vertex (1, 2) lies at
    // (1, 0, 2.83) in the world; a conversion that copied the plane coordinates would leave it at
    // (1, 2, 0).
    polyline->setNormal(OdGeVector3d(0, -1, 1).normal());
    polyline->setElevation(2);
    const OdDbObjectId id = drawing.add(polyline);

    const OdDbSplinePtr spline = OdDbSpline::createObject();
    ASSERT_TRUE(utils.convertPolyline2dToSpline(id, spline));
    // The polyline's grips are its control vertices, in the world.
    OdGePoint3dArray grips;
    read<OdDb2dPolyline>(id)->getGripPoints(grips);
    const OdGePoint3dArray controls = nurbsOf(*spline).controlPoints;
    // Must hold before the loop, which reads both arrays with the same index.
    ASSERT_EQ(controls.size(), grips.size());
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_TRUE(controls[i].isEqualTo(grips[i])) << i;
}

TEST_F(SplineUtils, ConvertsOnlySplineFitPolylinesOfASelection)
{
    const OdDbObjectId cubic =
        drawing.add(splineFit2d(OdDb::k2dCubicSplinePoly, {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}}));
    OdDbObjectIdArray ids{cubic, drawing.addLine({0, 0}, {5, 5})};
    int count = 0;
    {
        OdVariableOverride keep(OdVar::DELOBJ, false);
        // The result is not a success flag. It is true here, where the selection also holds a
        // line, and false below, where the cubic polyline is alone and does get its spline.
        EXPECT_TRUE(utils.convertPolylineToSpline(modelSpace(), ids, count));
    }
    EXPECT_EQ(count, 1);
    EXPECT_EQ(countOf(OdDbSpline::desc()), 1);
    // With DELOBJ off the source stays, which is what lets the second call convert the same
    // polyline again.
    EXPECT_FALSE(read<OdDb2dPolyline>(cubic)->isErased());

    // With DELOBJ on, the polyline goes once it has its spline.
    OdDbObjectIdArray again{cubic};
    {
        OdVariableOverride erase(OdVar::DELOBJ, true);
        EXPECT_FALSE(utils.convertPolylineToSpline(modelSpace(), again, count));
    }
    // The counter is added to, not reset: 1 from the first call and 1 from the second.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(countOf(OdDbSpline::desc()), 2);
    // The second argument asks for erased objects too; without it the open would give null and
    // there would be nothing to test.
    EXPECT_TRUE(cubic.openObject(OdDb::kForRead, true)->isErased());
}

// The counter is checked after both calls, so its 0 also shows that the fit curve and the plain 3D
// polyline gave no spline.
TEST_F(SplineUtils, LeavesOtherPolylinesAndRefusesTooFewControlVertices)
{
    const OdDb2dPolylinePtr fitCurve = make2dPolyline({{0, 0}, {1, 1}, {2, 0}});
    fitCurve->setPolyType(OdDb::k2dFitCurvePoly);
    OdDbObjectIdArray others{drawing.add(fitCurve), drawing.add(make3dPolyline({{0, 0, 0}, {1, 1, 1}, {2, 0, 0}}))};
    int count = 0;
    EXPECT_TRUE(utils.convertPolylineToSpline(modelSpace(), others, count));

    // Silently refused: the flag stays false, and nothing is counted or added.
    OdDbObjectIdArray tooFew{drawing.add(splineFit3d(OdDb::k3dQuadSplinePoly, {{0, 0, 0}, {1, 1, 1}}))};
    EXPECT_FALSE(utils.convertPolylineToSpline(modelSpace(), tooFew, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(countOf(OdDbSpline::desc()), 0);
}

TEST_F(SplineUtils, ExplodesAFlatSplineIntoAPolylineOnTheCurve)
{
    for (const bool lightweight : {true, false}) {
        OdDbEntityPtr spline = makeSpline({{0, 0}, {3, 2}, {6, -1}, {9, 1}});
        spline->setColorIndex(5);
        OdArray<OdRxObjectPtr> result;
        ASSERT_EQ(utils.ExplodeSpline(spline, result, lightweight, 0), eOk);
        ASSERT_EQ(result.size(), 1);
        const OdDbCurvePtr curve = OdDbCurve::cast(result[0]);
        ASSERT_TRUE(curve);
        // The flag picks the class of the result: a lightweight polyline if true, an old-style 2D
        // polyline if false.
        EXPECT_EQ(curve->isA(), lightweight ? OdDbPolyline::desc() : OdDb2dPolyline::desc());
        EXPECT_EQ(curve->colorIndex(), 5);

        OdGePoint3d start, end, middle, onSpline;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        EXPECT_TRUE(start.isEqualTo({0, 0, 0}));
        EXPECT_TRUE(end.isEqualTo({9, 1, 0}));
        // The ends are compared as points, but the inside of the polyline just approximates the
        // spline. So the point at half the length is projected onto the spline, and the gap has to
        // stay below 0.01.
        double length = 0;
        curve->getDistAtParam(endOf(*curve), length);
        curve->getPointAtDist(length / 2, middle);
        OdDbCurve::cast(spline)->getClosestPointTo(middle, onSpline);
        EXPECT_LT(middle.distanceTo(onSpline), 0.01);
    }
}

TEST_F(SplineUtils, FollowsManyGentleSpansAndSplinesThatFaceDown)
{
    // A wide, flat arc of fit points: each span turns little, but the whole curve does.
    std::vector<TestPoint> points;
    // 41 points on a quarter circle of radius 100 around the origin: 40 spans of 2.25 degrees
    // each, 90 degrees together.
    for (int i = 0; i <= 40; ++i)
        points.push_back({100 * std::cos(i * kPi / 80), 100 * std::sin(i * kPi / 80)});
    OdDbEntityPtr spline = makeSpline(points);
    OdArray<OdRxObjectPtr> result;
    utils.ExplodeSpline(spline, result, true, 8);
    const OdDbPolylinePtr polyline = OdDbPolyline::cast(result[0]);
    EXPECT_GT(polyline->numVerts(), 5);
    OdGePoint2d mid;
    // The arc is centred on the origin, so a vertex on it is 100 away. A single chord from end to
    // end would pass at about 70.7, far outside the tolerance of 1.
    polyline->getPointAt(polyline->numVerts() / 2, mid);
    EXPECT_NEAR(OdGeVector2d(mid.x, mid.y).length(), 100, 1.0);

    // Turned upside down in its plane, its points must stay where they are.
    OdDbSplinePtr facingDown = makeSpline({{0, 0}, {3, 2}, {6, -1}, {9, 1}});
    // Half a turn about the x axis maps (9, 1) to (9, -1) and points the normal to -Z. In a plane
    // with that normal the x axis runs the other way, so world coordinates stored there
    // unconverted would end up mirrored, at (-9, -1).
    facingDown->transformBy(OdGeMatrix3d::rotation(kPi, OdGeVector3d::kXAxis));
    OdDbEntityPtr entity = facingDown;
    // Emptied so that result[0] below can only be the new polyline.
    result.clear();
    utils.ExplodeSpline(entity, result, true, 0);
    OdGePoint3d end;
    OdDbCurve::cast(result[0])->getEndPoint(end);
    EXPECT_TRUE(end.isEqualTo({9, -1, 0})) << end.x << " " << end.y;
}

TEST_F(SplineUtils, ExplodesASplineInSpaceIntoA3dPolyline)
{
    // These four points share no plane, so the result is a 3D polyline even though the lightweight
    // flag is true.
    OdDbEntityPtr spline = makeSpline({{0, 0, 0}, {3, 2, 1}, {6, -1, 4}, {9, 1, 0}});
    OdArray<OdRxObjectPtr> result;
    utils.ExplodeSpline(spline, result, true, 0);
    const OdDb3dPolylinePtr polyline = OdDb3dPolyline::cast(result[0]);
    ASSERT_TRUE(polyline);
    EXPECT_TRUE(polyline->points().last().isEqualTo({9, 1, 0}));

    // An entity that is not a spline raises an exception here instead of giving an error status.
    OdDbEntityPtr line = makeLine({0, 0}, {1, 1});
    std::vector<double> knots;
    EXPECT_THROW(utils.ExplodeSpline(line, result, true, 0), OdError);
    EXPECT_THROW(utils.getKnotVector(line, knots), OdError);
}

TEST_F(SplineUtils, ListsDistinctKnotsAndSwitchesBetweenFitAndControlPoints)
{
    const OdDbSplinePtr spline = converted(splineFit2d(OdDb::k2dCubicSplinePoly, {{0, 0}, {1, 2}, {2, 0}, {3, 2}}));
    OdDbEntityPtr entity = spline;
    // The -1 already in the list has to survive: getKnotVector appends. Four cubic control points
    // make one span, so the knots 0, 0, 0, 0, 1, 1, 1, 1 shrink to 0 and 1.
    std::vector<double> knots{-1};
    utils.getKnotVector(entity, knots);
    EXPECT_THAT(knots, ElementsAre(-1, 0, 1));

    const OdDbSplinePtr fitted = makeSpline({{0, 0}, {3, 2}, {6, -1}, {9, 1}});
    OdGePoint3d before;
    // A point inside the curve is compared because the ends could stay in place even if the shape
    // changed. Giving up the fit data must keep both the shape and the parameters.
    fitted->getPointAtParam(endOf(*fitted) / 3, before);
    EXPECT_EQ(CLuSplineUtils::SplineToControlVertices(fitted), eOk);
    EXPECT_EQ(fitted->type(), OdDbSpline::kControlPoints);
    EXPECT_FALSE(fitted->hasFitData());
    OdGePoint3d after;
    fitted->getPointAtParam(endOf(*fitted) / 3, after);
    EXPECT_TRUE(after.isEqualTo(before));

    const OdDbSplinePtr refitted = makeSpline({{0, 0}, {3, 2}, {6, -1}, {9, 1}});
    // Switched to control points first, so that FitSpline has something to change back.
    refitted->setType(OdDbSpline::kControlPoints);
    EXPECT_EQ(CLuSplineUtils::FitSpline(refitted), eOk);
    EXPECT_EQ(refitted->type(), OdDbSpline::kFitPoints);
    OdGePoint3d third;
    // Indices start at 0, so 2 is the third point that the spline was made from.
    refitted->getFitPointAt(2, third);
    EXPECT_TRUE(third.isEqualTo({6, -1, 0}));

    // Both functions answer null with the status 20 and don't throw.
    EXPECT_EQ(CLuSplineUtils::FitSpline(nullptr), 20);
    EXPECT_EQ(CLuSplineUtils::SplineToControlVertices(nullptr), 20);
}

} // namespace
