/*
 * Checks the light polyline, its parallels and the older polyline with vertex objects against
 * shapes worked out by hand. Most cases build a small outline, apply one operation and compare
 * vertices and bulges. Parallels are the exception: besides chosen outlines, random ones are
 * sampled to see that the distance is kept. The polyline with vertex objects is tried both on its
 * own and inside a drawing, since its vertices get usable ids just in the latter.
 */
#include "sdk/geometry/OdGeCircArc3d.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

#include <random>

namespace {

using namespace testing;

OdDbEntityPtrArray parallelsOf(const OdDbCurve* curve, double distance)
{
    OdDbEntityPtrArray parallels;
    const OdResult result = curve->getOffsetCurves(distance, parallels);
    // Success and a non-empty result must go together: an outline that vanishes is reported as a
    // failure, not as success with nothing in it.
    EXPECT_EQ(result == eOk, !parallels.empty());
    return parallels;
}

OdDb2dVertexPtr makeVertex(double x, double y, OdDbVertex::Type type = OdDbVertex::kSimple)
{
    const OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition({x, y, 0});
    vertex->setVertexType(type);
    return vertex;
}

TEST(Polyline, TellsItsSegmentsApart)
{
    // Four vertices of an open polyline: a line, a clockwise half circle and a segment without
    // length. The last vertex starts no segment and counts as a point, and index 4 is past the
    // end.
    const OdDbPolylinePtr polyline = makePolyline({{0, 0}, {2, 0, -1}, {4, 0}, {4, 0}});
    EXPECT_THAT((std::vector{polyline->segType(0), polyline->segType(1), polyline->segType(2), polyline->segType(3),
                             polyline->segType(4)}),
                ElementsAre(OdDbPolyline::kLine, OdDbPolyline::kArc, OdDbPolyline::kCoincident, OdDbPolyline::kPoint,
                            OdDbPolyline::kEmpty));

    OdGeCircArc3d arc;
    OdGePoint3d top;
    polyline->getArcSegAt(1, arc);
    polyline->getPointAtParam(1.5, top);
    // The normal points down because the arc runs clockwise seen from above. Parameter 1.5 is the
    // middle of segment 1, the top of the half circle.
    EXPECT_THAT(arc.normal(), IsNear({0, 0, -1}));
    EXPECT_THAT(top, IsNear({3, 1}));
    EXPECT_THROW(polyline->getArcSegAt(0, arc), OdError);
    EXPECT_THROW(polyline->setBulgeAt(4, 1), OdError_InvalidIndex);

    OdDbEntityPtrArray parts;
    polyline->explode(parts);
    // The segment without length yields no part. The arc entity runs counterclockwise, so its ends
    // are swapped compared with the polyline.
    EXPECT_THAT(parts, ElementsAre(IsLine({0, 0}, {2, 0}), IsArc({3, 0}, 1, {4, 0}, {2, 0})));
    // Edges are counted from 1, so edge 2 is segment 1.
    EXPECT_THAT(polyline->subentPtr(OdDbFullSubentPath({}, {OdDb::kEdgeSubentType, 2})), IsArc({3, 0}, 1));
}

TEST(Polyline, CarriesItsWidthsThroughReversingSplittingAndExtents)
{
    const OdDbPolylinePtr polyline = makePolyline({{0, 0}, {10, 0}});
    polyline->setConstantWidth(2);
    // The vertex added after the width was set must take on that width, or the polyline would no
    // longer have a constant one.
    polyline->addVertexAt(2, {20, 0});
    OdGeExtents3d extents;
    polyline->getGeomExtents(extents);
    EXPECT_EQ(polyline->getConstantWidth(), 2);
    // Half the width is added across the line, but nothing beyond its end at x = 20.
    EXPECT_THAT(extents.maxPoint(), IsNear({20, 1}));

    // The second segment widens from 0 to 4. Once reversed it comes first and narrows from 4 to 0,
    // so a cut at a quarter of it leaves 4 - 4 * 0.25 = 3.
    polyline->setWidthsAt(1, 0, 4);
    polyline->reverseCurve();
    OdDbEntityPtrArray pieces;
    polyline->getSplitCurves(OdGeDoubleArray{0.25}, pieces);
    double start = 0, end = 0;
    OdDbPolylinePtr(pieces.first())->getWidthsAt(0, start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(4.0, 3.0));
}

TEST(Polyline, ExtendsAlongItsEndSegments)
{
    const OdDbPolylinePtr polyline = makePolyline({{0, 0}, {2, 0, std::tan(kPi / 8)}, {3, 1}});
    // The target need not lie on the prolonged segment: (-3,7) drops onto the line at (-3,0). At
    // the other end (2,5) meets the circle around (2,1) at (2,2), which turns the quarter arc into
    // a half circle.
    polyline->extend(true, {-3, 7, 0});
    polyline->extend(false, {2, 5, 0});
    EXPECT_THAT(polyline, IsPolyline({{-3, 0}, {2, 0, 1}, {2, 2}}));
}

TEST(PolylineOffset, KeepsCornersSharpAndDropsWhatCollapses)
{
    const OdDbPolylinePtr rectangle = makeRectangle({0, 0}, {10, 4});
    EXPECT_THAT(parallelsOf(rectangle, 1),
                ElementsAre(IsPolyline({{-1, -1}, {11, -1}, {11, 5}, {-1, 5}}, kClosedCurve)));
    EXPECT_THAT(parallelsOf(rectangle, -1), ElementsAre(IsPolyline({{1, 1}, {9, 1}, {9, 3}, {1, 3}}, kClosedCurve)));
    // The rectangle is 4 high, so moving each side in by 2 leaves no area, and by 3 would turn it
    // inside out.
    EXPECT_THAT(parallelsOf(rectangle, -2), IsEmpty());
    EXPECT_THAT(parallelsOf(rectangle, -3), IsEmpty());

    const double quarter = std::tan(kPi / 8);
    // A quarter arc of radius 1 around (9,1) joins two lines. Outwards by 2 its radius grows to 3;
    // inwards it would be -1, so the arc drops out and the lines meet in a sharp corner at (8,2).
    const OdDbPolylinePtr bend = makePolyline({{0, 0}, {9, 0, quarter}, {10, 1}, {10, 10}});
    EXPECT_THAT(parallelsOf(bend, 2), ElementsAre(IsPolyline({{0, -2}, {9, -2, quarter}, {12, 1}, {12, 10}})));
    EXPECT_THAT(parallelsOf(bend, -2), ElementsAre(IsPolyline({{0, 2}, {8, 2}, {8, 10}})));
}

TEST(PolylineOffset, FallsApartAtANeck)
{
    // Two squares of side 6 are joined by a neck just 1 high. Moving inwards by 1 needs a height
    // of more than 2, so the neck closes and the squares remain separately.
    const OdDbPolylinePtr dumbbell = makePolyline(
        {{0, 0}, {6, 0}, {6, 2.5}, {10, 2.5}, {10, 0}, {16, 0}, {16, 6}, {10, 6}, {10, 3.5}, {6, 3.5}, {6, 6}, {0, 6}},
        kClosedCurve);
    EXPECT_THAT(parallelsOf(dumbbell, -1),
                ElementsAre(PassesThrough({{1, 1}, {5, 1}, {5, 5}}), PassesThrough({{11, 1}, {15, 1}, {11, 5}})));
}

TEST(PolylineOffset, OfRandomOutlinesIsClosedAndKeepsItsDistance)
{
    std::mt19937 generator(3);
    const auto random = [&](double from, double to) { return std::uniform_real_distribution(from, to)(generator); };
    for (int round = 0; round < 300; ++round) {
        std::vector<TestVertex> star;
        // Five to twelve corners sit on evenly spaced spokes of random length, so the outline goes
        // counterclockwise once around the origin. Every other side is a shallow arc.
        for (int corner = 0, count = 5 + round % 8; corner < count; ++corner) {
            const OdGeVector2d spoke = OdGeVector2d::polar(corner * kTwoPi / count, random(5, 10));
            star.push_back({spoke.x, spoke.y, corner % 2 ? random(-0.2, 0.2) : 0});
        }
        const OdDbPolylinePtr outline = makePolyline(star, kClosedCurve);
        // The sign alternates, so even rounds go inwards and odd ones outwards.
        const double distance = random(0.1, 2.5) * (round % 2 ? 1 : -1);
        SCOPED_TRACE(describeEntity(outline) + " by " + std::to_string(distance));

        const OdDbEntityPtrArray parallels = parallelsOf(outline, distance);
        ASSERT_THAT(parallels, Not(IsEmpty()));
        for (const OdDbCurvePtr parallel : parallels) {
            ASSERT_TRUE(parallel->isClosed());
            for (int sample = 0; sample < 50; ++sample) {
                OdGePoint3d point, closest;
                parallel->getPointAtDist(parallel->length() * sample / 50, point);
                outline->getClosestPointTo(point, closest);
                // Tests just the lower limit, because a sharp corner of the parallel lies farther
                // from the outline than the distance.
                ASSERT_GT(point.distanceTo(closest), std::abs(distance) - 1e-6);
            }
        }
    }
}

TEST(Polyline2d, EditsItsVerticesInAndOutOfADrawing)
{
    for (const bool resident : {false, true}) {
        TestDrawing drawing;
        const OdDb2dPolylinePtr polyline = make2dPolyline({{0, 0}, {4, 0}, {4, 4}});
        if (resident)
            drawing.add(polyline);

        const OdDbObjectIteratorPtr vertices = polyline->vertexIterator();
        vertices->step();
        // Inserts behind the vertex where the iterator stands, the second one. The iterator does
        // not move, so the next line erases (4,0) and not the new vertex.
        polyline->insertVertexAt(OdDb2dVertexPtr(vertices->entity()), makeVertex(5, 2));
        vertices->entity(OdDb::kForWrite)->erase();
        // Without a vertex to follow, the new one goes to the front.
        const OdDbObjectId first = polyline->insertVertexAt(nullptr, makeVertex(-1, 0));

        EXPECT_THAT(polyline, IsPolyline({{-1, 0}, {0, 0}, {5, 2}, {4, 4}}));
        // Outside a drawing the returned id opens nothing.
        EXPECT_EQ(polyline->openVertex(first, OdDb::kForRead).isNull(), !resident);
        // The place to insert at must be a vertex of this same polyline.
        EXPECT_THROW(polyline->insertVertexAt(makeVertex(0, 0), makeVertex(1, 1)), OdError);
    }
}

TEST(Polyline2d, ConvertsBothWaysAndCanHandOverItsId)
{
    TestDrawing drawing;
    const std::vector<TestVertex> shape{{0, 0, 0.5}, {4, 0}, {4, 4}};
    const OdDbObjectId id = drawing.add(make2dPolyline(shape, kClosedCurve));
    id.openAs<OdDb2dPolyline>(OdDb::kForWrite)->setElevation(3);

    const OdDbPolylinePtr light = OdDbPolyline::createObject();
    EXPECT_EQ(light->convertFrom(makeLine({0, 0}, {1, 1})), eNotApplicable);
    // The source is opened for writing because the conversion takes over its id. The refused line
    // before it leaves the target ready for this second attempt.
    ASSERT_EQ(light->convertFrom(id.openAs<OdDbEntity>(OdDb::kForWrite)), eOk);
    EXPECT_EQ(light->objectId(), id);
    EXPECT_THAT(light, IsPolyline(shape, kClosedCurve));
    EXPECT_EQ(light->elevation(), 3);
}

TEST(Polyline2d, WhenSplineFitRunsThroughItsFitVerticesAndIsEditedByItsFrame)
{
    const OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->setPolyType(OdDb::k2dQuadSplinePoly);
    // The frame is stored first and the points of the curve after it. As a polyline it shows just
    // the latter, so (2,4) is not on it.
    for (const TestVertex& vertex : {TestVertex{0, 0}, {2, 4}, {4, 0}})
        polyline->appendVertex(makeVertex(vertex.x, vertex.y, OdDbVertex::kSplineControl));
    for (const TestVertex& vertex : {TestVertex{0, 0}, {2, 2}, {4, 0}})
        polyline->appendVertex(makeVertex(vertex.x, vertex.y, OdDbVertex::kSplineFit));
    EXPECT_THAT(polyline, IsPolyline({{0, 0}, {2, 2}, {4, 0}}));

    polyline->moveGripPointsAt({1}, {0, 2, 0});
    // Moving the frame's middle vertex from (2,4) to (2,6) lifts the middle of the quadratic curve
    // from half of 4 to half of 6, and the fit vertices are recomputed to match.
    EXPECT_THAT(polyline, IsPolyline({{0, 0}, {2, 3}, {4, 0}}));
}

} // namespace
