/*
 * Checks the way from loose curves to regions, contours and profiles. LuRegionHelper does the
 * steps: it sorts out what can bound an area, turns lines and arcs into polylines, joins these
 * into closed chains and makes the regions; CLuHatchEngine builds on such steps for hatch edges,
 * block references and given curves. The Regions fixture puts entities into a drawing, since
 * createRegions takes object ids, and gathers the outputs of one call in an Outcome. Results are
 * mostly compared by area and extents, because a joined loop may start at any corner and run
 * either way.
 */
#include "boundary/LuHatchEngine.h"
#include "boundary/regions/LuRegionHelper.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/profiles/FMContour2D.h"
#include "sdk/profiles/FMProfile2D.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using namespace testing;

constexpr double kTolerance = 1e-9;

// The object has to be a region, since the cast gives null for other types.
double areaOf(const OdRxObjectPtr& object)
{
    return OdDbRegion::cast(object)->getArea();
}

OdGeExtents3d extentsOf(const OdRxObjectPtr& object)
{
    OdGeExtents3d extents;
    OdDbEntity::cast(object)->getGeomExtents(extents);
    return extents;
}

/// Four lines round a rectangle from (x, y), in the order and the directions given by the seed.
std::vector<OdDbEntityPtr> shuffledRectangle(double x, double y, double width, double height, unsigned seed)
{
    // The corners run counter-clockwise. Side 3 goes from the last corner back to corner 0 through
    // the remainder by 4.
    const OdGePoint3d corners[] = {{x, y, 0}, {x + width, y, 0}, {x + width, y + height, 0}, {x, y + height, 0}};
    std::vector<OdDbEntityPtr> lines;
    // A fixed seed repeats the same directions on every run. The order from std::shuffle may still
    // differ between standard libraries, so no test may count on a particular one.
    std::mt19937 random(seed);
    for (int side = 0; side < 4; ++side) {
        const OdGePoint3d& a = corners[side];
        const OdGePoint3d& b = corners[(side + 1) % 4];
        // An odd number keeps the direction of the side and an even one turns it round, so
        // neighbours may meet head to head or tail to tail.
        lines.push_back(random() % 2 ? makeLine(a, b) : makeLine(b, a));
    }
    std::shuffle(lines.begin(), lines.end(), random);
    return lines;
}

class Regions : public Test {
protected:
    // The regions made, the ids of the source objects that went into them, and two counts: groups
    // refused because they cross themselves, and 3d polylines that were turned down.
    struct Outcome {
        OdArray<OdRxObjectPtr> regions;
        std::vector<OdDbObjectId> used;
        int crossing = 0;
        int rejected3d = 0;
    };

    // Adds the entities to the drawing of the fixture, where they stay. A second call in the same
    // test sees only its own ids, so earlier entities do not disturb it.
    Outcome regionsOf(const std::vector<OdDbEntityPtr>& entities)
    {
        OdDbObjectIdArray ids;
        for (const OdDbEntityPtr& entity : entities)
            ids.append(drawing.add(entity));
        Outcome outcome;
        OdArray<OdRxObjectPtr> used;
        outcome.crossing = LuRegionHelper::createRegions(ids, outcome.regions, used, nullptr, outcome.rejected3d);
        for (const OdRxObjectPtr& object : used)
            outcome.used.push_back(OdDbObject::cast(object)->objectId());
        return outcome;
    }

    TestDrawing drawing;
};

TEST_F(Regions, FourLooseLinesInAnyOrderMakeOneRectangle)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        const Outcome outcome = regionsOf(shuffledRectangle(0, 0, 10, 5, seed));
        ASSERT_EQ(outcome.regions.size(), 1) << seed;
        EXPECT_NEAR(areaOf(outcome.regions[0]), 50, kTolerance) << seed;
        const OdGeExtents3d box = extentsOf(outcome.regions[0]);
        EXPECT_TRUE(box.minPoint().isEqualTo({0, 0, 0}) && box.maxPoint().isEqualTo({10, 5, 0})) << seed;
        // All four sides are reported as used, whichever line the joining began with.
        EXPECT_EQ(outcome.used.size(), 4u);
        EXPECT_EQ(outcome.crossing, 0);
    }
}

TEST_F(Regions, ArcsEllipsesAndClosedCurvesMakeRegionsWhereTheyLie)
{
    // Each area follows from the shape. The closed polyline is a 4 by 4 square with a half disc of
    // radius 2 on one side, 16 + 2 pi. The half ellipse has pi * 4 * 2 / 2, which is 4 pi. Two
    // shapes lie a million units out, where coordinates keep fewer digits after the point.
    const struct {
        const char* what;
        std::vector<OdDbEntityPtr> entities;
        double area;
    } cases[] = {
        {"two half arcs", {makeArc({5, 5}, 2, 0, kPi), makeArc({5, 5}, 2, kPi, kTwoPi)}, kPi * 4},
        {"a circle", {makeCircle({1e6, 1e6}, 3)}, kPi * 9},
        {"a closed polyline far out",
         {makePolyline({{1e6, 0}, {1e6 + 4, 0, 1}, {1e6 + 4, 4}, {1e6, 4}}, true)},
         16 + kPi * 2},
        {"half an ellipse closed by a line", {makeEllipse({0, 0}, 4, 2, 0, kPi), makeLine({-4, 0}, {4, 0})}, kPi * 4},
    };
    for (const auto& [what, entities, area] : cases) {
        const Outcome outcome = regionsOf(entities);
        ASSERT_EQ(outcome.regions.size(), 1) << what;
        // The tolerance grows with the area, a thousandth of it, so the same line suits small and
        // large shapes.
        EXPECT_NEAR(areaOf(outcome.regions[0]), area, area * 1e-3) << what;
        EXPECT_EQ(outcome.used.size(), entities.size()) << what;
    }
}

TEST_F(Regions, LeaveTheSelectedPolylinesAsTheyWere)
{
    // Half of 4 by 3, so its area is 6, as is that of the second triangle.
    const OdDbPolylinePtr closed = makePolyline({{0, 0}, {4, 0}, {4, 3}}, true);
    // Open, but ending where it starts: it makes a region, and stays open in the drawing.
    const OdDbPolylinePtr endsOnStart = makePolyline({{10, 0}, {14, 0}, {14, 3}, {10, 0}});
    const Outcome outcome = regionsOf({closed, endsOnStart});
    // An open polyline whose last point lies on its first bounds an area too.
    ASSERT_EQ(outcome.regions.size(), 2);
    EXPECT_NEAR(areaOf(outcome.regions[1]), 6, kTolerance);
    EXPECT_TRUE(extentsOf(outcome.regions[1]).minPoint().isEqualTo({10, 0, 0}));

    // Opened again through its id, so this is the polyline as the drawing holds it. It keeps its
    // fourth vertex, the repeat of the first, which a joined loop would do without.
    const OdDbPolylinePtr selected = OdDbPolyline::cast(endsOnStart->objectId().openObject());
    EXPECT_FALSE(selected->isClosed());
    EXPECT_EQ(selected->numVerts(), 4);
    OdGePoint3d start;
    OdDbPolyline::cast(closed->objectId().openObject())->getStartPoint(start);
    EXPECT_TRUE(start.isEqualTo({0, 0, 0}));
}

TEST_F(Regions, RefuseCrossingGroupsAndSayWhatWasLeftOut)
{
    // The fifth line goes from (0,0) to (12,3) and passes the right side at (10,2.5), away from
    // its corners.
    std::vector<OdDbEntityPtr> crossing = shuffledRectangle(0, 0, 10, 5, 7);
    // From a corner across the far side: it meets the group, and crosses it.
    crossing.push_back(makeLine({0, 0}, {12, 3}));
    Outcome outcome = regionsOf(crossing);
    // The crossing counts once for the whole group. No region is made of the four sides either,
    // although they would do without the fifth line, and nothing is reported as used.
    EXPECT_EQ(outcome.crossing, 1);
    EXPECT_TRUE(outcome.regions.empty());
    EXPECT_TRUE(outcome.used.empty());

    // Both 3d polylines are counted, open or closed, even though the first has three points and
    // must be flat. The two plain lines only form an open chain: that makes no region, but is no
    // refusal.
    outcome = regionsOf({make3dPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}}),
                         make3dPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 3}}, true), makeLine({0, 0}, {1, 0}),
                         makeLine({1, 0}, {1, 1})});
    EXPECT_EQ(outcome.rejected3d, 2);
    EXPECT_TRUE(outcome.regions.empty());
    EXPECT_TRUE(outcome.used.empty());
    EXPECT_EQ(outcome.crossing, 0);
}

TEST_F(Regions, KeepEveryCornerOfAJoinedLoop)
{
    // Bottom, top, left and right, all running anticlockwise.
    OdArray<OdSmartPtr<OdDbPolyline>> polylines{makePolyline({{0, 0}, {10, 0}}), makePolyline({{10, 5}, {0, 5}}),
                                                makePolyline({{0, 5}, {0, 0}}), makePolyline({{10, 0}, {10, 5}}),
                                                makePolyline({{20, 0}, {30, 0}, {30, 5}, {20, 5}}, true)};
    OdArray<OdSmartPtr<OdDb2dPolyline>> closed;
    EXPECT_EQ(LuRegionHelper::joinPolylines(polylines, closed), 5100);
    // One chain joined from the four sides and one taken from the polyline that was closed
    // already.
    ASSERT_EQ(closed.size(), 2);
    // The closed polyline leaves the input array, five becoming four. The open ones stay in it
    // although they were joined, so the array does not tell what was left over.
    EXPECT_EQ(polylines.size(), 4) << "the open ones stay";
    for (const auto& chain : closed) {
        EXPECT_TRUE(chain->isClosed());
        // The joined loop has one vertex for each corner; its start is not repeated at the end.
        EXPECT_EQ(chain->openVertices().size(), 4u);
    }

    // A single open polyline has no partner and does not close on itself. It makes no chain and
    // stays in the input.
    OdArray<OdSmartPtr<OdDbPolyline>> alone{makePolyline({{0, 0}, {1, 0}})};
    closed.clear();
    LuRegionHelper::joinPolylines(alone, closed);
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(alone.size(), 1);
}

TEST_F(Regions, JoinArcsHeadToHeadWithoutChangingTheirShape)
{
    // Two arcs that make a circle, the second running against the first.
    OdArray<OdSmartPtr<OdDbPolyline>> polylines{makePolyline({{-1, 0, 1}, {1, 0}}),
                                                makePolyline({{-1, 0, -1}, {1, 0}})};
    OdArray<OdSmartPtr<OdDb2dPolyline>> closed;
    LuRegionHelper::joinPolylines(polylines, closed);
    ASSERT_EQ(closed.size(), 1);
    const auto vertices = closed[0]->openVertices();
    ASSERT_EQ(vertices.size(), 2u);
    // Only the size of the bulge is fixed, since the chain may run round the circle either way.
    EXPECT_DOUBLE_EQ(std::abs(vertices[0]->bulge()), 1);
    // Both arcs must turn the same way. The second goes from (-1,0) over the top to (1,0) with
    // bulge -1; turned round, its bulge has to become +1. With the old sign it would run back
    // along the bottom arc and enclose nothing.
    EXPECT_DOUBLE_EQ(vertices[0]->bulge(), vertices[1]->bulge());
}

TEST_F(Regions, FindTheCommonNormalOfLinesAtRightAngles)
{
    const OdGeVector3d up = OdGeVector3d::kZAxis;
    // The cross product of the two lines below, (1,0,0) and (0,1,1), brought to length 1.
    const OdGeVector3d tilted = OdGeVector3d(0, -1, 1).normal();
    // The normal goes in as a hint and comes out as the answer. Two lines at a right angle fix the
    // plane, and the sign is the one nearer to the hint. In the fifth case the lines after the one
    // without length, (0,2) and (-3,0), have a cross product along +Z, but the hint -Z wins.
    // Without a right angle, or without lines, the result is false and the normal stays as it was
    // given.
    const struct {
        const char* what;
        std::vector<OdRxObjectPtr> curves;
        OdGeVector3d given;
        bool found;
        OdGeVector3d expected;
    } cases[] = {
        {"none", {}, up, false, up},
        {"rectangle in a tilted plane",
         {makeLine({0, 0, 0}, {1, 0, 0}), makeLine({1, 0, 0}, {1, 1, 1})},
         up,
         true,
         tilted},
        {"the same, given the opposite normal",
         {makeLine({0, 0, 0}, {1, 0, 0}), makeLine({1, 0, 0}, {1, 1, 1})},
         -tilted,
         true,
         -tilted},
        {"a triangle without a right angle",
         {makeLine({0, 0}, {4, 0}), makeLine({4, 0}, {1, 3}), makeLine({1, 3}, {0, 0})},
         up,
         false,
         up},
        {"a first line of no length",
         {makeLine({0, 0}, {0, 0}), makeLine({0, 0}, {0, 2}), makeLine({0, 2}, {-3, 2})},
         -up,
         true,
         -up},
        {"arcs only", {makeArc({0, 0}, 1, 0, 1), makeArc({0, 0}, 2, 0, 1)}, up, false, up},
    };
    for (const auto& [what, curves, given, found, expected] : cases) {
        OdGeVector3d normal = given;
        EXPECT_EQ(LuRegionHelper::GetCommonNormal(OdArray<OdRxObjectPtr>(curves.begin(), curves.end()), normal), found)
            << what;
        EXPECT_TRUE(normal.isEqualTo(expected)) << what;
    }
}

TEST_F(Regions, TurnLinesAndArcsIntoOneSegmentPolylines)
{
    const OdDbPolylinePtr own = makePolyline({{0, 0}, {1, 1}});
    // Six curves, one for each way through the conversion: a plain arc, an arc across angle 0, an
    // arc whose angles are equal, a polyline, a ray and a line above the XY plane.
    OdArray<OdRxObjectPtr> curves{makeArc({0, 0}, 1, kPi / 6, kPi / 2),
                                  makeArc({0, 0}, 1, 5 * kPi / 3, kPi / 3),
                                  makeArc({0, 0}, 1, 1, 1),
                                  own,
                                  makeRay({0, 0}, {1, 0}),
                                  makeLine({0, 0, 2}, {3, 0, 2})};
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    OdArray<OdSmartPtr<OdDbPolyline>> polylines;
    LuRegionHelper::ConvertToPolylines(curves, normal, polylines);
    // The input is emptied, including the ray, which gets no polyline because it has no end. Five
    // results come from six curves.
    EXPECT_TRUE(curves.empty());
    ASSERT_EQ(polylines.size(), 5);
    // The sweep is pi/2 - pi/6 = pi/3, and a quarter of it is pi/12.
    EXPECT_NEAR(polylines[0]->getBulgeAt(0), std::tan(kPi / 12), kTolerance);
    // From 5 pi / 3 to pi / 3 the arc passes angle 0, so its sweep is 2 pi / 3 and a quarter of it
    // pi/6. The plain difference of the angles would be -4 pi / 3.
    EXPECT_NEAR(polylines[1]->getBulgeAt(0), std::tan(kPi / 6), kTolerance);
    EXPECT_NEAR(polylines[2]->getBulgeAt(0), 0, kTolerance);
    // A polyline is handed on as the same object and not copied, so a change to the result is a
    // change to the source.
    EXPECT_EQ(polylines[3].get(), own.get());
    EXPECT_DOUBLE_EQ(polylines[4]->elevation(), 2);

    // An arc in a tilted plane stays in it, from end to end.
    const OdDbArcPtr tilted = makeArc({1, 2, 3}, 2, 0, kPi / 2);
    tilted->setNormal(OdGeVector3d(0, 1, 1).normal());
    OdGePoint3d start, end;
    tilted->getStartPoint(start);
    tilted->getEndPoint(end);
    // Filled again, because the first conversion emptied the array.
    curves = {tilted};
    polylines.clear();
    LuRegionHelper::ConvertToPolylines(curves, normal, polylines);
    ASSERT_EQ(polylines.size(), 1);
    // The arc's own normal goes to the polyline. Its vertices are then coordinates in that plane,
    // and the end points read below show that they were carried over to match.
    EXPECT_TRUE(polylines[0]->normal().isEqualTo(tilted->normal()));
    OdGePoint3d from, to;
    polylines[0]->getStartPoint(from);
    polylines[0]->getEndPoint(to);
    EXPECT_THAT(from, IsNear(start));
    EXPECT_THAT(to, IsNear(end));
}

TEST_F(Regions, NormalizeAPolylineByDroppingRepeatsAndFlatArcs)
{
    // The second and third vertices are only 1e-7 apart, so one of them is dropped and three
    // remain.
    const auto [repeated, moved] = LuRegionHelper::getNormalizedPolyline(
        makePolyline({{100, 100}, {104, 100}, {104, 100 + 1e-7}, {104, 104}}, true));
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->numVerts(), 3);
    // The matrix took it near the origin; its inverse takes it back.
    OdGePoint3d start;
    repeated->getStartPoint(start);
    EXPECT_TRUE((moved.inverse() * start).isEqualTo({100, 100, 0}));

    // The chord after vertex 1 is 1e-5 long. A bulge of 0.05 on it is taken as flat and set to 0,
    // while 0.2 on the same chord is kept, as the second polyline shows. The short side itself
    // stays in both.
    const auto flat =
        LuRegionHelper::getNormalizedPolyline(makePolyline({{0, 0}, {1, 0, 0.05}, {1 + 1e-5, 0}, {1, 1}}, true));
    EXPECT_EQ(flat.first->getBulgeAt(1), 0);
    const auto round =
        LuRegionHelper::getNormalizedPolyline(makePolyline({{0, 0}, {1, 0, 0.2}, {1 + 1e-5, 0}, {1, 1}}, true));
    EXPECT_EQ(round.first->getBulgeAt(1), 0.2);

    // Something other than a polyline gives a null polyline and the identity matrix, so the first
    // member needs a check before use.
    const auto none = LuRegionHelper::getNormalizedPolyline(makeCircle({0, 0}, 1));
    EXPECT_FALSE(none.first);
    EXPECT_TRUE(none.second.isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST_F(Regions, JoinHatchEdgesIntoContoursWhateverTheirOrder)
{
    OdGeCircArc2d circle({0, 0}, 2, 0, kTwoPi);
    OdArray<OdGeCurve2d*> one{&circle};
    FacetModeler::Contour2D disc;
    EXPECT_TRUE(CLuHatchEngine::createContourFromEdges(one, disc));
    EXPECT_TRUE(disc.isClosed());
    EXPECT_EQ(disc.numVerts(), 3u);
    // Positive, because the circle runs counter-clockwise.
    EXPECT_NEAR(disc.signedArea(), kPi * 4, 1e-9);

    // The top is listed before the right side, and the right side runs downwards, against the
    // bottom line. Joining therefore has to search for the next edge and turn it round where
    // needed.
    OdGeLineSeg2d bottom({0, 0}, {4, 0}), right({4, 3}, {4, 0}), top({4, 3}, {0, 3}), left({0, 3}, {0, 0});
    OdArray<OdGeCurve2d*> shuffled{&bottom, &top, &right, &left};
    FacetModeler::Contour2D box;
    EXPECT_TRUE(CLuHatchEngine::createContourFromEdges(shuffled, box));
    EXPECT_TRUE(box.isClosed());
    // The sign depends on the direction in which the edges were joined, so only the size is
    // compared, 4 times 3.
    EXPECT_NEAR(std::abs(box.signedArea()), 12, 1e-9);

    OdArray<OdGeCurve2d*> empty;
    FacetModeler::Contour2D nothing;
    // No edges count as success but leave the contour open. A true result alone does not promise a
    // closed contour.
    EXPECT_TRUE(CLuHatchEngine::createContourFromEdges(empty, nothing));
    EXPECT_FALSE(nothing.isClosed());
}

TEST_F(Regions, MakeAProfileOfEveryLoopOfTheHatchesAmongTheObjects)
{
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, {{0, 0}, {4, 0}, {4, 4}}, {});
    // The hatch takes over the edge made with new, so the test does not delete it.
    hatch->appendLoop(OdDbHatch::kOutermost,
                      OdDbHatch::EdgeArray{
                          new OdGeEllipArc2d({2, 2}, OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, 1, 0.5, 0, kTwoPi)});
    const OdDbObjectId line = drawing.add(makeLine({0, 0}, {1, 1}));
    const OdDbObjectId hatchId = drawing.add(hatch);

    FacetModeler::Profile2D profile;
    // An empty contour from before the call. The size of 2 below shows that the profile is
    // replaced and not added to.
    profile.push_back(FacetModeler::Contour2D());
    // The line among the ids is passed over, and the two loops of the hatch become contours 0 and
    // 1 in loop order.
    EXPECT_TRUE(CLuHatchEngine::createProfileFromHatches({line, hatchId}, profile));
    ASSERT_EQ(profile.size(), 2u);
    const FacetModeler::Contour2D& triangle = profile[0];
    ASSERT_EQ(triangle.numVerts(), 3u);
    EXPECT_TRUE(triangle.isClosed());
    for (unsigned vertex = 0; vertex < 3; ++vertex) {
        // Each vertex carries its own index as metadata, which ties a side of the contour to its
        // place in the loop.
        EXPECT_EQ(triangle.metadataAt(vertex), vertex);
        // The loop was given no bulges, so each side is straight.
        EXPECT_EQ(triangle.getBulgeAt(vertex), 0.0);
    }
    EXPECT_TRUE(profile[1].isClosed());
    // The full ellipse becomes a closed contour of 20 vertices.
    EXPECT_EQ(profile[1].numVerts(), 20u);
}

TEST_F(Regions, TryAgainLooserAndPutTheToleranceBack)
{
    // A gap of 1e-6 is closed by the looser second attempt.
    OdArray<OdRxObjectPtr> curves{makeLine({0, 0}, {1, 0}), makeLine({1, 0}, {1, 1}), makeLine({1, 1}, {0, 1 + 1e-6}),
                                  makeLine({0, 1}, {0, 0})};
    // The tolerance is a global that other geometry code reads as well. A loose value left behind
    // would change results far from here, so a copy is kept to compare with.
    const OdGeTol before = OdGeContext::gTol;
    OdArray<OdRxObjectPtr> regions;
    EXPECT_EQ(CLuHatchEngine::createRegionsFromCurves(curves, nullptr, regions, true), eOk);
    // The third line ends at (0, 1 + 1e-6) and the fourth starts at (0,1). One region proves that
    // this gap was bridged.
    EXPECT_EQ(regions.size(), 1);
    EXPECT_EQ(OdGeContext::gTol.equalPoint(), before.equalPoint());
}

TEST_F(Regions, FallBackToTheGivenCurveUnlessSplinesAreToBeKept)
{
    CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    const auto retry = [&](int value) {
        const OdResBufPtr setting = OdResBuf::newRb(OdResBuf::kDxfInt32, value);
        preferences->Write("Regions", "RetryLooser", setting.get());
    };
    // A spline with two free ends bounds no area, so a region can come only from the circle given
    // as fallback.
    const OdArray<OdRxObjectPtr> open{makeSpline({{0, 0}, {1, 1}, {2, 0}})};
    const OdDbCurvePtr fallback = makeCircle({5, 5}, 1);
    // The number of regions expected for each setting when the last argument is false: values 0
    // and 1 allow the fallback, 2 does not. With the last argument true no setting allows it.
    const struct {
        int setting;
        int regions;
    } cases[] = {{0, 1}, {1, 1}, {2, 0}};
    for (const auto& [setting, made] : cases) {
        retry(setting);
        OdArray<OdRxObjectPtr> regions;
        CLuHatchEngine::createRegionsFromCurves(open, fallback, regions, false);
        EXPECT_EQ(regions.size(), made) << setting;
        regions.clear();
        CLuHatchEngine::createRegionsFromCurves(open, fallback, regions, true);
        EXPECT_TRUE(regions.empty()) << setting;
    }
    // The preferences belong to shared services, not to this fixture. Without this line the last
    // value tried, 2, could reach tests that run later.
    retry(1);
}

TEST_F(Regions, TakeTheCirclesOfNestedBlocksAndStopAtABlockThatHoldsItself)
{
    const OdDbObjectId inner = drawing.addBlock("INNER");
    drawing.add(makeCircle({0, 0}, 1), inner);
    const OdDbObjectId outer = drawing.addBlock("OUTER");
    drawing.add(makeCircle({0, 0}, 2), outer);
    // Puts two references into OUTER: one to INNER and one to OUTER itself. Following the second
    // without a guard would never come to an end.
    for (const OdDbObjectId block : {inner, outer}) {
        const auto nested = OdDbBlockReference::createObject();
        nested->setBlockTableRecord(block);
        nested->setPosition({10, 0, 0});
        drawing.add(nested, outer);
    }
    const auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(outer);
    drawing.add(reference);

    OdArray<OdArray<OdGeCurve2d*>> edgeArrays;
    // Gives one edge array for each circle found, and the caller owns the curves in it.
    CLuHatchEngine::createEdgesArraysForBlkRef(reference, edgeArrays);
    std::vector<double> radii;
    for (const OdArray<OdGeCurve2d*>& edges : edgeArrays) {
        ASSERT_EQ(edges.size(), 1);
        // The cast relies on every edge here coming from a circle, as the blocks hold nothing else
        // but references.
        radii.push_back(static_cast<const OdGeCircArc2d*>(edges[0])->radius());
        // The array holds plain pointers and frees nothing, so each curve is deleted once its
        // radius has been read.
        delete edges[0];
    }
    // Its own circle and the one of the block inside; the reference of the block to itself adds nothing.
    EXPECT_THAT(radii, ElementsAre(2, 1));
}

TEST_F(Regions, JoinAnArcOfAPolylineThatFacesDownWhereItLies)
{
    // A semicircle over (0,0)-(10,0) drawn by a polyline whose normal points down, so its arc runs clockwise there.
    const OdGeVector3d down(0, 0, -1);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(down);
    const OdDbPolylinePtr arc = OdDbPolyline::createObject();
    arc->setNormal(down);
    // In a plane that faces down, world X is reversed, so (10,0) is stored as (-10,0). The bulge
    // -1 is clockwise seen from below and counter-clockwise from above, which takes the arc
    // through (5,5).
    arc->addVertexAt(0, (toPlane * OdGePoint3d(10, 0, 0)).convert2d(), -1);
    arc->addVertexAt(1, (toPlane * OdGePoint3d(0, 0, 0)).convert2d());
    OdArray<OdSmartPtr<OdDbPolyline>> polylines{makePolyline({{0, 0}, {10, 0}}), arc};
    OdArray<OdSmartPtr<OdDb2dPolyline>> closed;
    LuRegionHelper::joinPolylines(polylines, closed);
    ASSERT_EQ(closed.size(), 1);

    OdArray<OdRxObjectPtr> regions;
    ASSERT_EQ(CLuHatchEngine::createRegionsFromCurves({closed[0]}, nullptr, regions, true), eOk);
    ASSERT_EQ(regions.size(), 1);
    // Half a disc of radius 5: pi * 25 / 2.
    EXPECT_NEAR(areaOf(regions[0]), kPi * 12.5, 1e-6);
    const OdGeExtents3d extents = extentsOf(regions[0]);
    // The area would be the same if the arc were mirrored below the line. Only the extents, y from
    // 0 to 5, show that joining took the normal into account when it carried the bulge over.
    EXPECT_NEAR(extents.minPoint().y, 0, 1e-6);
    EXPECT_NEAR(extents.maxPoint().y, 5, 1e-6);
}

TEST_F(Regions, JoinAnArcThatFacesEitherWayAtTheEndOfAChain)
{
    // A 10 by 10 square whose right side is a half circle bulging out to x = 15. The bottom line starts the chain, so
    // the arc joins at the chain's end: head first or tail first, from a polyline whose normal points up or down.
    for (const bool down : {false, true}) {
        for (const bool tailFirst : {false, true}) {
            const OdGeVector3d normal(0, 0, down ? -1 : 1);
            const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
            const OdGePoint3d from = tailFirst ? OdGePoint3d(10, 10, 0) : OdGePoint3d(10, 0, 0);
            const OdGePoint3d to = tailFirst ? OdGePoint3d(10, 0, 0) : OdGePoint3d(10, 10, 0);
            const OdDbPolylinePtr arc = OdDbPolyline::createObject();
            arc->setNormal(normal);
            // Seen from above, the arc from (10,0) to (10,10) over x = 15 is counter-clockwise,
            // bulge +1. Swapping its ends flips the sign, and so does a normal that points down;
            // with both the two cancel out to +1.
            arc->addVertexAt(0, (toPlane * from).convert2d(), (down ? -1 : 1) * (tailFirst ? -1 : 1));
            arc->addVertexAt(1, (toPlane * to).convert2d());
            OdArray<OdSmartPtr<OdDbPolyline>> polylines{makePolyline({{0, 0}, {10, 0}}), arc,
                                                        makePolyline({{10, 10}, {0, 10}}),
                                                        makePolyline({{0, 10}, {0, 0}})};
            OdArray<OdSmartPtr<OdDb2dPolyline>> closed;
            LuRegionHelper::joinPolylines(polylines, closed);
            const std::string which = std::string(down ? "down" : "up") + (tailFirst ? ", tail first" : "");
            ASSERT_EQ(closed.size(), 1) << which;

            OdArray<OdRxObjectPtr> regions;
            ASSERT_EQ(CLuHatchEngine::createRegionsFromCurves({closed[0]}, nullptr, regions, true), eOk) << which;
            ASSERT_EQ(regions.size(), 1) << which;
            // The square plus half a disc of radius 5. An arc with the wrong sign would cut into
            // the square and leave about 60.7, with x ending at 10.
            EXPECT_NEAR(areaOf(regions[0]), 100 + kPi * 12.5, 1e-6) << which;
            EXPECT_NEAR(extentsOf(regions[0]).maxPoint().x, 15, 1e-6) << which;
        }
    }
}

TEST_F(Regions, PassOverAMissingEntity)
{
    OdArray<OdRxObjectPtr> regions, used, segments;
    int rejected3d = 0;
    // A null entity is skipped without a trace: no region, nothing used and no segments.
    LuRegionHelper::createRegionFromEntity(nullptr, regions, used, segments, rejected3d);
    EXPECT_TRUE(regions.empty());
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(segments.empty());
    // In a whole list of objects a null is an error and throws, so callers have to leave such
    // entries out beforehand.
    EXPECT_THROW(LuRegionHelper::createRegions(OdArray<OdRxObjectPtr>{nullptr}, regions, nullptr), OdError);
}

} // namespace

TEST_F(Regions, PassOverRaysAndConstructionLinesWhichBoundNothing)
{
    // Takes the common base class, so that the same steps serve for a construction line and for a
    // ray.
    const auto endless = [](OdSmartPtr<OdDbEndlessLine> line, const OdGePoint3d& base, const OdGeVector3d& direction) {
        line->setBasePoint(base);
        line->setUnitDir(direction);
        return OdDbEntityPtr(line);
    };
    EXPECT_TRUE(regionsOf({endless(OdDbXline::createObject(), {0, 2, 0}, {1, 0, 0})}).regions.empty());

    // Both run across the rectangle, which makes its region as if they were not there.
    std::vector<OdDbEntityPtr> entities = shuffledRectangle(0, 0, 10, 5, 3);
    // The first runs across at y = 2 and the second upwards at x = 5 from below the rectangle, so
    // both cut through two sides.
    entities.push_back(endless(OdDbXline::createObject(), {0, 2, 0}, {1, 0, 0}));
    entities.push_back(endless(OdDbRay::createObject(), {5, -1, 0}, {0, 1, 0}));
    const Outcome outcome = regionsOf(entities);
    ASSERT_EQ(outcome.regions.size(), 1);
    EXPECT_NEAR(areaOf(outcome.regions[0]), 50, kTolerance);
    // Only the four sides are listed as used.
    EXPECT_EQ(outcome.used.size(), 4u);
    // A bounded line across the rectangle would refuse the whole group. The endless ones are set
    // aside before crossings are counted.
    EXPECT_EQ(outcome.crossing, 0);
}
