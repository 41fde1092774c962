/*
 * Checks how the cloud engine turns a picked entity into an outline, partly by calling the engine
 * directly and partly by typing the CLOUD command. In the direct tests the entity is added to the
 * drawing and opened for write, and the engine answers with a result, the outline and, in its own
 * state, a temporary curve and the side of the arcs. An accepted source ends up erased, while a
 * refused one must stay. The typed tests take the last entity of the drawing as the cloud and
 * compare its extended data as text. Later commands in a test rely on settings left by earlier
 * ones, so their order matters.
 */
#include "CloudTest.h"
#include "boundary/clouds/LuCloudRecord.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/TestFigures.h"

using namespace testing;

namespace {

using Data = CLOUDLINE_COMMAND_DATA;

class CloudObjects : public CloudTest {
protected:
    /// Converts the entity, open for write, as the cloud command would after the pick.
    bool convert(CloudEngine& engine, OdDbObjectId id, OdDbCurvePtr& curve)
    {
        // The context is a local object that is gone when this call returns, so it serves this one
        // conversion only.
        OdStaticRxObject<CLuCommandContext> context(document.get());
        // A null id cannot be opened, so it becomes a null object pointer, which is how a test
        // plays an empty pick. Write access is needed because a successful conversion erases the
        // source.
        OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.safeOpenObject(OdDb::kForWrite);
        return engine.convertEntityIntoCloud(object, &context, curve);
    }

    static bool erased(OdDbObjectId id) { return id.isErased(); }
};

// Builds a fresh spline on each call, defined by control points alone, so it has no fit points to
// fall back on. Degree 3 with 6 control points needs 6 + 3 + 1 = 10 knots, and the distinct values
// 0, 1, 2, 3 give three spans, which the sampling counts below depend on.
OdDbSplinePtr controlPointSpline()
{
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    const OdGePoint3dArray points = {{0, 0, 0}, {2, 3, 0}, {4, -1, 0}, {6, 4, 0}, {8, 0, 0}, {10, 2, 0}};
    odCheck(spline->setNurbsData(3, false, false, false, points, OdGeKnotVector({0, 0, 0, 0, 1, 2, 3, 3, 3, 3}), {},
                                 1e-10));
    return spline;
}

TEST_F(CloudObjects, TakesAPolylineOfAnyKindAsAClosedOutlineAndErasesIt)
{
    // The expected side follows the turning direction of the vertices: (0,0), (10,0), (10,10),
    // (0,10) runs counter-clockwise and gives true, and the same square listed the other way round
    // gives false.
    const struct {
        OdDbEntityPtr picked;
        bool positive;
    } cases[] = {
        {makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true},
        {makePolyline({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), false},
        {make2dPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true},
        {make3dPolyline({{0, 0, 2}, {0, 10, 2}, {10, 10, 2}, {10, 0, 2}}), false},
        // Not a circle, as one of its bulges is no half turn; two vertices make no turn of their own.
        {makePolyline({{0, 0, 1}, {10, 0, 0.5}}), false},
    };
    for (const auto& [picked, positive] : cases) {
        CloudEngine engine;
        // Starts from the opposite of the expected side, so the check passes only if the
        // conversion sets the value itself.
        engine.setIsBulgePositive(!positive);
        const OdDbObjectId id = drawing.add(picked);
        OdDbCurvePtr curve;
        ASSERT_TRUE(convert(engine, id, curve)) << describeEntity(picked);
        EXPECT_TRUE(erased(id));
        const OdDbPolylinePtr outline = OdDbPolyline::cast(curve);
        ASSERT_TRUE(outline);
        // The outline must not belong to the database, and the temporary curve must be a separate
        // object, so that changing one leaves the other alone.
        EXPECT_FALSE(outline->isDBRO());
        EXPECT_TRUE(outline->isClosed());
        EXPECT_TRUE(engine.getTempCurve()->isClosed());
        EXPECT_NE(engine.getTempCurve(), curve);
        EXPECT_EQ(engine.getIsBulgePositive(), positive) << describeEntity(picked);
        // The 3D polyline lies at height 2, and its outline has to stay there instead of dropping
        // to the origin's plane.
        OdGePoint3d first;
        outline->getPointAt(0, first);
        EXPECT_THAT(first, IsNear(OdDb3dPolyline::cast(picked) ? TestPoint(0, 0, 2) : TestPoint(0, 0)));
    }
}

TEST_F(CloudObjects, TakesAFlat3dPolylineInItsOwnTiltedPlaneAndRefusesATwistedOne)
{
    // A square standing at 45 degrees: the outline keeps every corner where the polyline has it.
    const std::vector<TestPoint> corners = {{0, 0, 0}, {10, 0, 10}, {10, 10, 10}, {0, 10, 0}};
    CloudEngine engine;
    const OdDbObjectId tilted = drawing.add(make3dPolyline(corners));
    OdDbCurvePtr curve;
    ASSERT_TRUE(convert(engine, tilted, curve));
    EXPECT_TRUE(erased(tilted));
    const OdDbPolylinePtr outline = OdDbPolyline::cast(curve);
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->isClosed());
    // Edges (10,0,10) and (0,10,0) have the cross product (-100,0,100), hence the direction
    // (-1,0,1). A parallel test accepts either sign of the normal.
    EXPECT_TRUE(outline->normal().isParallelTo(OdGeVector3d(-1, 0, 1)));
    ASSERT_EQ(outline->numVerts(), 4);
    for (int index = 0; index < 4; ++index) {
        OdGePoint3d corner;
        outline->getPointAt(index, corner);
        EXPECT_THAT(corner, IsNear(corners[index])) << index;
    }

    // Three corners lie at height 0 and the third one listed at height 4, so no plane holds all
    // four.
    const OdDbObjectId twisted = drawing.add(make3dPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 4}, {0, 10, 0}}));
    // Cleared first, since the outline of the tilted square would otherwise still be here and hide
    // whether the refusal left the pointer null.
    curve = nullptr;
    EXPECT_FALSE(convert(engine, twisted, curve));
    EXPECT_THAT(history(), HasSubstr("Cannot create cloud with specified inputs."));
    EXPECT_FALSE(erased(twisted));
    EXPECT_FALSE(curve);
}

TEST_F(CloudObjects, RefusesAPolylineCircleOfNoSizeAndTakesItsTemporaryCircleAway)
{
    // Two half turns between one point and itself draw no circle at all.
    const OdDbObjectId dot = drawing.add(makePolyline({{4, 4, 1}, {4, 4, 1}}, kClosedCurve));
    zoomTo({-5, -5}, {15, 15});
    CloudEngine engine;
    OdDbCurvePtr curve;
    EXPECT_FALSE(convert(engine, dot, curve));
    EXPECT_FALSE(erased(dot));
    EXPECT_FALSE(curve);
    // Only the dot itself may remain; a leftover temporary circle would make this count 2.
    EXPECT_EQ(drawing.entities().size(), 1u);
}

TEST_F(CloudObjects, TakesAnExistingCloudAsItIs)
{
    CloudEngine first;
    ASSERT_EQ(runCloud(first, makeRectangle({0, 0}, {10, 5}), cloudSettings(Data::kRectangular), false),
              LuResult::kNormal);
    const OdDbObjectId id = lastCloud()->objectId();
    // The record is read before the conversion, which erases the cloud it belongs to.
    const std::vector<std::string> record = recordOf(lastCloud());

    CloudEngine engine;
    OdDbCurvePtr curve;
    ASSERT_TRUE(convert(engine, id, curve));
    EXPECT_TRUE(erased(id));
    EXPECT_EQ(recordOf(curve), record);
    EXPECT_EQ(recordOf(engine.getTempCurve()), record);
    // The cloud's own vertices come back, not the 4 corners of the rectangle it was made from.
    EXPECT_EQ(OdDbPolyline::cast(curve)->numVerts(), 15);
}

TEST_F(CloudObjects, RefusesWhatIsNoOutlineAndKeepsIt)
{
    // One engine and one curve pointer serve every refusal in turn, so a refusal that filled the
    // pointer would show up in a later check too.
    CloudEngine engine;
    OdDbCurvePtr curve;
    EXPECT_FALSE(convert(engine, {}, curve));
    EXPECT_THAT(history(), HasSubstr("Nothing selected"));

    const OdDbObjectId line = drawing.add(makeLine({0, 0}, {10, 0}));
    EXPECT_FALSE(convert(engine, line, curve));
    EXPECT_FALSE(erased(line));
    EXPECT_FALSE(curve);

    // In a plane, opposite corners of this square would have equal sums of heights; here they are
    // 0 + 0 against 5 + 8, so the spline is not flat.
    const OdDbObjectId twisted = drawing.add(makeSpline({{0, 0, 0}, {10, 0, 5}, {10, 10, 0}, {0, 10, 8}}));
    EXPECT_FALSE(convert(engine, twisted, curve));
    EXPECT_THAT(history(), HasSubstr("Cannot create cloud with specified inputs."));
    EXPECT_FALSE(erased(twisted));

    const OdDbObjectId dot = drawing.add(makePolyline({{3, 3}}));
    EXPECT_FALSE(convert(engine, dot, curve));
    EXPECT_FALSE(erased(dot));

    // Text is no curve at all, and this case ends in an exception where the unsuitable curves
    // above just give false.
    const OdDbObjectId text = drawing.add(OdDbText::createObject());
    EXPECT_THROW(convert(engine, text, curve), OdError_NotThatKindOfClass);
    EXPECT_FALSE(curve);
}

TEST_F(CloudObjects, FlattensSplinesAndEllipsesIntoClosedPolylines)
{
    CloudEngine engine;
    OdDbPolylinePtr flat;
    ASSERT_EQ(engine.ExplodeSplineOrEllipse(controlPointSpline(), flat), 0);
    EXPECT_TRUE(engine.m_bCurveExploded);
    // Three spans of 51 samples make 153 vertices, and one extra at each end makes 155. Index 0 is
    // the start, span i (from 0) fills 51 * i + 1 to 51 * i + 51, and index 154 is the end, so
    // both end points appear twice.
    ASSERT_EQ(flat->numVerts(), 2 + 51 * 3);
    EXPECT_TRUE(flat->isClosed());
    const auto vertex = [&](int index) {
        OdGePoint3d point;
        flat->getPointAt(index, point);
        return point;
    };
    EXPECT_THAT(vertex(0), IsNear({0, 0}));
    EXPECT_THAT(vertex(1), IsNear({0, 0}));
    EXPECT_THAT(vertex(flat->numVerts() - 1), IsNear({10, 2}));
    EXPECT_THAT(vertex(flat->numVerts() - 2), IsNear({10, 2}));
    // Each span's samples end at its last knot, where the next span's begin, so the outline never runs back.
    for (const int knot : {1, 2}) {
        OdGePoint3d atKnot;
        odCheck(controlPointSpline()->getPointAtParam(knot, atKnot));
        EXPECT_THAT(vertex(51 * knot), IsNear(atKnot, 1e-9)) << knot;
        EXPECT_THAT(vertex(51 * knot + 1), IsNear(atKnot, 1e-9)) << knot;
    }

    // A new engine is needed because the flag is already set on the first one. With fit points
    // present the outline takes those five points directly and the flag stays false.
    CloudEngine fitted;
    ASSERT_EQ(fitted.ExplodeSplineOrEllipse(makeSpline({{0, 0}, {3, 2}, {6, 0}, {9, 3}, {12, 0}}), flat), 0);
    EXPECT_THAT(flat, IsPolyline({{0, 0}, {3, 2}, {6, 0}, {9, 3}, {12, 0}}, kClosedCurve));
    EXPECT_FALSE(fitted.m_bCurveExploded);

    // A failed call must return its code without touching the output pointer, so the pointer is
    // given a known polyline to compare with.
    OdDbPolylinePtr untouched = makePolyline({{1, 1}, {2, 2}});
    flat = untouched;
    EXPECT_EQ(fitted.ExplodeSplineOrEllipse(makeSpline({{0, 0, 0}, {10, 0, 5}, {10, 10, 0}, {0, 10, 8}}), flat), 153);
    EXPECT_EQ(flat, untouched);

    // An ellipse above the origin's plane keeps its height.
    const OdDbEllipsePtr ellipse = makeEllipse({5, 5, 4}, 6, 3);
    ASSERT_EQ(fitted.ExplodeSplineOrEllipse(ellipse, flat), 0);
    EXPECT_EQ(flat->normal(), ellipse->normal());
    // A step of 17 spreads the checked vertices around the outline; each must lie on the ellipse
    // in space, so a wrong height would fail here as well.
    for (int index = 0; index < flat->numVerts(); index += 17) {
        OdGePoint3d point;
        flat->getPointAt(index, point);
        OdGePoint3d closest;
        odCheck(ellipse->getClosestPointTo(point, closest));
        EXPECT_THAT(point, IsNear(closest, 1e-9));
    }
    EXPECT_THROW(fitted.ExplodeSplineOrEllipse(makeLine({0, 0}, {1, 0}), flat), OdError_NotThatKindOfClass);
}

TEST_F(CloudObjects, RecordsTheOutlineOfThePolygonCloudAfterAnEllipticalOne)
{
    // The same engine is used throughout, because the test is about what one run leaves behind for
    // the next. The expected 0.5 is the ratio of the radii, 5 / 10.
    CloudEngine engine;
    ASSERT_EQ(runCloud(engine, makeEllipse({0, 0}, 10, 5), cloudSettings(Data::kElliptical), true), LuResult::kNormal);
    EXPECT_THAT(recordOf(lastCloud()),
                ElementsAre(_, "1000 Elliptical", _, _, _, _, "1040 0.5", "1012 10,0,0", "1011 0,0,0"));
    EXPECT_FALSE(engine.m_bCurveExploded);

    // A spline that was flattened to be picked lists the cloud's own vertices, once.
    OdDbPolylinePtr flat;
    // Flattening sets the flag that the next run reads: that run writes 6 leading items and one
    // point for each cloud vertex. The run after it, with the same rectangle, is back to 6 items
    // and the 4 corners, so the flag must last for one run only.
    ASSERT_EQ(engine.ExplodeSplineOrEllipse(controlPointSpline(), flat), 0);
    ASSERT_EQ(runCloud(engine, makeRectangle({0, 0}, {10, 5}), cloudSettings(Data::kRectangular), false),
              LuResult::kNormal);
    EXPECT_EQ(recordOf(lastCloud()).size(), 6u + lastCloud()->numVerts());
    ASSERT_EQ(runCloud(engine, makeRectangle({0, 0}, {10, 5}), cloudSettings(Data::kRectangular), false),
              LuResult::kNormal);
    EXPECT_EQ(recordOf(lastCloud()).size(), 6u + 4u);
}

TEST_F(CloudObjects, BringsThePickedObjectBackWhenNoCloudIsMadeOfIt)
{
    const OdDbObjectId square = drawing.add(makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    zoomTo({-5, -5}, {15, 15});
    // The click at (5,0) hits the middle of the bottom edge. A radius of 100 is far too large for
    // a square of side 10, so the run fails after the object was picked.
    type("CLOUD", "Radius", "100", "Object", click({5, 0}));
    EXPECT_THAT(history(), HasSubstr("Value is too large."));
    EXPECT_FALSE(erased(square));
    // The source was drawn open, and closing the outline must not have changed it.
    EXPECT_FALSE(OdDbPolylinePtr(square.safeOpenObject())->isClosed());

    // The empty input stands where "Object" was typed before and accepts the option now offered.
    // The record then lists the corners from last to first.
    type("CLOUD", "Radius", "1", "", click({5, 0}));
    EXPECT_TRUE(erased(square));
    ASSERT_TRUE(lastCloud());
    EXPECT_THAT(recordOf(lastCloud()), ElementsAre(_, "1000 Custom", "1000 Polygon", _, _, _, "1040 1", "1011 0,10,0",
                                                   "1011 10,10,0", "1011 10,0,0", "1011 0,0,0"));
    type("U");
    EXPECT_FALSE(erased(square));
}

} // namespace

namespace {

TEST_F(CloudObjects, RecordsASplineByItsFitPointsAndOneWithoutThemByTheCloudsVertices)
{
    // The fit points also come back from last to first, ending with 0,0,0. The size check comes
    // before the ranges because they reach 8 items in from the front and 4 from the back.
    drawing.add(makeSpline({{0, 0}, {10, 6}, {20, 0}, {10, -6}}, kClosedCurve));
    zoomTo({-5, -10}, {25, 10});
    type("CLOUD", "Radius", "1", "Object", click({0, 0}));
    ASSERT_TRUE(lastCloud()) << history();
    const std::vector<std::string> fitted = recordOf(lastCloud());
    ASSERT_GE(fitted.size(), 8u);
    EXPECT_THAT(std::vector(fitted.begin(), fitted.begin() + 8),
                ElementsAre("1001 PE_CLOUD", "1000 Custom", "1000 Spline", "1070 0", "1070 0", _, "1040 1", _));
    EXPECT_THAT(std::vector(fitted.end() - 4, fitted.end()),
                ElementsAre("1011 10,-6,0", "1011 20,0,0", "1011 10,6,0", "1011 0,0,0"));
    // The next spline also starts at (0,0), so the first cloud has to go or the click could pick
    // it instead.
    type("ERASE", "ALL", "");

    drawing.add(controlPointSpline());
    type("CLOUD", "", click({0, 0}));
    ASSERT_TRUE(lastCloud()) << history();
    // There is no "1000 Spline" item this time: 6 leading items are followed directly by the
    // cloud's vertices.
    const std::vector<std::string> sampled = recordOf(lastCloud());
    EXPECT_THAT(std::vector(sampled.begin(), sampled.begin() + 6),
                ElementsAre("1001 PE_CLOUD", "1000 Custom", "1070 0", "1070 0", _, "1040 1"));
    EXPECT_EQ(sampled.size(), 6u + lastCloud()->numVerts());
}

} // namespace

namespace {

/// Every vertex of the cloud lies on the circle, in space.
void expectOnCircle(const OdDbPolylinePtr& cloud, const TestPoint& center, double radius)
{
    ASSERT_TRUE(cloud);
    // Without this check a polyline with no vertices would pass the loop untested.
    ASSERT_GT(cloud->numVerts(), 2);
    for (int index = 0; index < cloud->numVerts(); ++index) {
        OdGePoint3d point;
        cloud->getPointAt(index, point);
        EXPECT_NEAR(point.distanceTo(center), radius, 1e-9) << index;
    }
}

TEST_F(CloudObjects, LaysACloudAlongTheBoundaryOfACircle)
{
    const OdDbObjectId circle = drawing.add(makeCircle({3, 4}, 5));
    zoomTo({-5, -5}, {12, 12});
    type("CLOUD", "Radius", "1", "Object", click({8, 4}));
    EXPECT_TRUE(erased(circle)) << history();
    expectOnCircle(lastCloud(), {3, 4}, 5);
    EXPECT_THAT(recordOf(lastCloud()), ElementsAre("1001 PE_CLOUD", "1000 Custom", "1000 Circle", "1070 0", "1070 0", _,
                                                   "1040 1", "1041 5", "1011 3,4,0"));

    // A polyline of two half circles is taken for the circle it draws.
    const OdDbObjectId round = drawing.add(makePolyline({{20, 0, 1}, {30, 0, 1}}, kClosedCurve));
    zoomTo({15, -10}, {35, 10});
    type("CLOUD", "", click({20, 0}));
    EXPECT_TRUE(erased(round)) << history();
    expectOnCircle(lastCloud(), {25, 0}, 5);
    EXPECT_EQ(recordOf(lastCloud())[2], "1000 Circle");
    // Both sources are erased, which leaves just the two clouds.
    EXPECT_EQ(drawing.entities().size(), 2u);
}

TEST_F(CloudObjects, FindsTheCircleInAMovedSystemAndKeepsItsHeight)
{
    OdDbCirclePtr raised = makeCircle({3, 4, 7}, 5);
    const OdDbObjectId circle = drawing.add(raised);
    // Moving the origin makes the two systems differ: the world centre (3,4) reads as (2,3) in the
    // moved one, so mixing them up would shift the outline by (1,1).
    type("CCS", "Origin", "1,1,0");
    CloudEngine engine;
    OdDbCurvePtr outline;
    ASSERT_EQ(engine.ExplodeCircle(outline, circle.safeOpenObject()), 0);
    const OdDbPolylinePtr polyline = OdDbPolyline::cast(outline);
    ASSERT_TRUE(polyline);
    EXPECT_TRUE(polyline->isClosed());
    EXPECT_EQ(polyline->normal(), OdGeVector3d::kZAxis);
    EXPECT_DOUBLE_EQ(polyline->elevation(), 7);
    for (int index = 0; index < polyline->numVerts(); ++index) {
        OdGePoint3d point;
        polyline->getPointAt(index, point);
        EXPECT_NEAR(point.distanceTo({3, 4, 7}), 5, 1e-9);
    }
    // Arcs between those points, not chords.
    EXPECT_NEAR(polyline->length(), 2 * M_PI * 5, 1e-6);
    EXPECT_THROW(engine.ExplodeCircle(outline, drawing.add(makeLine({0, 0}, {1, 1})).safeOpenObject()),
                 OdError_NotThatKindOfClass);
}

} // namespace
