/*
 * Checks the plane geometry behind stretch editing on plain values, with no document or view. The
 * cases cover angles measured in a plane's own axes, the segments that meet at a dragged polyline
 * vertex, and the mapping from a grip's dimension data to a box type. They also cover how a typed
 * change of radius, length or angle is combined with the cursor's position. Each test stands
 * alone; the larger ones run a table of rows and print the row's label or input on failure.
 */
#include "dyninput/stretch/LuStretchGeometry.h"
#include "sdk/database/OdDbDimData.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"

#include <gmock/gmock.h>

#include <numbers>

using std::numbers::pi;

using namespace LuStretchGeometry;
using namespace LuDynamicInputValues;

namespace {

struct Vertex {
    double x;
    double y;
    double bulge = 0;
};

OdDbPolylinePtr polyline(std::initializer_list<Vertex> vertices, bool closed = false)
{
    const OdDbPolylinePtr made = OdDbPolyline::createObject();
    for (const Vertex& vertex : vertices)
        made->addVertexAt(made->numVerts(), {vertex.x, vertex.y}, vertex.bulge, -1, -1);
    made->setClosed(closed);
    return made;
}

OdGePoint3d at(double x, double y)
{
    return {x, y, 0};
}

} // namespace

TEST(StretchGeometry, MeasuresAnglesCounterClockwiseFromTheXAxisOfTheWorkingPlane)
{
    const AngleFrame world = AngleFrame::of(OdGePlane::kXYPlane);
    // The direction (0,-1) lies three quarters of a turn round, so the result is 1.5 pi and not
    // -pi/2: angles come back as a positive turn from the x axis.
    EXPECT_NEAR(world.angleOf({0, -1, 0}), 1.5 * pi, 1e-12);
    EXPECT_TRUE(world.direction(pi / 2).isEqualTo({0, 1, 0}));

    // A plane turned a quarter about z: its own x axis is the world's y.
    const AngleFrame turned =
        AngleFrame::of(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0)));
    EXPECT_NEAR(turned.angleOf({0, 1, 0}), 0, 1e-12);
    EXPECT_TRUE(turned.direction(pi / 2).isEqualTo({-1, 0, 0}));
}

TEST(StretchGeometry, TheNeighbourOfAClosedPolylinesVertexGoesRound)
{
    // The second argument is the side: 1 steps forwards and 0 steps back. With four vertices, 3
    // forwards wraps to 0 and 0 back wraps to 3 when closed, while an open polyline returns the
    // index it was given.
    EXPECT_EQ(neighbourVertex(3, 1, 4, true), 0) << "after the last vertex comes the first";
    EXPECT_EQ(neighbourVertex(0, 0, 4, true), 3);
    EXPECT_EQ(neighbourVertex(3, 1, 4, false), 3) << "an open polyline stops at its end";
    EXPECT_EQ(neighbourVertex(0, 0, 4, false), 0);
    EXPECT_EQ(neighbourVertex(-1, 1, 4, true), 0) << "no vertex";
}

TEST(StretchGeometry, DescribesTheStraightSegmentsAtADraggedVertex)
{
    const OdDbPolylinePtr square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    const OdDbPolylinePtr open = polyline({{0, 0, 1}, {10, 0}, {10, 10}, {20, 10, 1}, {30, 10}});
    const OdDbPolylinePtr corner = polyline({{0, 0}, {10, 0}, {10, 10}});
    struct Row {
        const char* what;
        const OdDbPolyline* polyline;
        OdGePoint3d dragged;
        int side;
        bool oneStraight;
        bool twoStraight;
        std::optional<OdGePoint3d> fixedEnd;
        double length;
    };
    // Side 0 asks for the segment before the vertex and side 1 for the one after. The side matters
    // between two straight segments; where just one is straight, that one is described whichever
    // side is asked for. In the open polyline a bulge of 1 makes the first and last segments arcs,
    // so its vertex (10,0) has the line to (10,10) as its single straight segment.
    const Row rows[] = {
        {"closed, first vertex, before", square.get(), at(0, 0), 0, false, true, at(0, 10), 10},
        {"closed, first vertex, after", square.get(), at(0, 0), 1, false, true, at(10, 0), 10},
        {"closed, last vertex, after it comes the first", square.get(), at(0, 10), 1, false, true, at(0, 0), 10},
        {"closed, last vertex, before", square.get(), at(0, 10), 0, false, true, at(10, 10), 10},
        {"open start on an arc", open.get(), at(0, 0), 0, false, false, std::nullopt, 0},
        {"after an arc, the straight segment whichever side", open.get(), at(10, 0), 0, true, false, at(10, 10), 10},
        {"between two lines", open.get(), at(10, 10), 0, false, true, at(10, 0), 10},
        {"before an arc, the straight one", open.get(), at(20, 10), 1, true, false, at(10, 10), 10},
        {"open end on an arc", open.get(), at(30, 10), 0, false, false, std::nullopt, 0},
        {"open end after a line", corner.get(), at(10, 10), 0, true, false, at(10, 0), 10},
        {"not a vertex", open.get(), at(5, 5), 0, false, false, std::nullopt, 0},
    };
    for (const Row& row : rows) {
        const VertexSegments found = segmentsAtVertex(*row.polyline, row.dragged, row.side);
        // Having no straight segment, or a point that is no vertex, still counts as measurable;
        // such rows differ by an empty fixed end and a length of 0.
        EXPECT_TRUE(found.measurable) << row.what;
        EXPECT_EQ(found.oneStraight, row.oneStraight) << row.what;
        EXPECT_EQ(found.twoStraight, row.twoStraight) << row.what;
        EXPECT_EQ(found.fixedEnd.has_value(), row.fixedEnd.has_value()) << row.what;
        if (found.fixedEnd && row.fixedEnd) {
            EXPECT_TRUE(found.fixedEnd->isEqualTo(*row.fixedEnd)) << row.what;
        }
        EXPECT_DOUBLE_EQ(found.length, row.length) << row.what;
    }
}

TEST(StretchGeometry, ASegmentOfNoLengthAtTheVertexCannotBeMeasured)
{
    // The repeated vertex (10,0) makes a segment of length 0, which has no direction to measure
    // from.
    const OdDbPolylinePtr doubled = polyline({{0, 0}, {10, 0}, {10, 0}, {20, 0}});
    EXPECT_FALSE(segmentsAtVertex(*doubled, at(10, 0), 0).measurable);
}

TEST(StretchGeometry, TellsTheBoxOfADimensionThatAGripPublishes)
{
    const OdDbEntityPtr aligned = OdDbAlignedDimension::createObject();
    const OdDbEntityPtr angular = OdDb3PointAngularDimension::createObject();
    struct Row {
        const OdDbEntityPtr& dimension;
        unsigned flags;
        int index;
        eInputType type;
    };
    // A length flag at index 0 goes by the kind of dimension, Custom1 for aligned and Custom3 for
    // angular, and at the later indexes tried it gives Custom5. With both delta flags set the
    // length wins and gives Custom2; the angle flag alone gives Custom4.
    const Row rows[] = {
        {aligned, OdDbDimData::kDimIsResultantLength, 0, Custom1},
        {aligned, OdDbDimData::kDimIsResultantLength, 1, Custom5},
        {angular, OdDbDimData::kDimIsResultantLength, 0, Custom3},
        {angular, OdDbDimData::kDimIsResultantLength, 2, Custom5},
        {aligned, OdDbDimData::kDimIsDeltaLength | OdDbDimData::kDimIsDeltaAngle, 0, Custom2},
        {angular, OdDbDimData::kDimIsResultantAngle, 1, Custom3},
        {aligned, OdDbDimData::kDimIsDeltaAngle, 1, Custom4},
        {aligned, 0, 3, Custom1},
        {angular, OdDbDimData::kDimIsFocal, 3, Custom3},
    };
    for (const Row& row : rows)
        EXPECT_EQ(customInputType(OdDbDimData(row.dimension, row.flags), row.index), row.type) << row.flags;
    EXPECT_EQ(customInputType(OdDbDimData(OdDbRadialDimension::createObject()), 0), std::nullopt);
    EXPECT_EQ(customInputType(OdDbDimData(), 0), std::nullopt);
}

TEST(StretchGeometry, ATypedChangeOfRadiusGoesTheWayOfItsSignOrOfTheCursor)
{
    struct Row {
        const char* typed;
        double change;
        double cursorDistance;
        double radius;
    };
    // The sign is read from the text, not from the number: "5" with a change of -5 still grows 10
    // to 15. Without a sign the cursor decides, so "5" gives 15 from outside the circle and 5 from
    // inside, while "+5" grows it even from inside. A change that would take the radius below
    // zero, such as 10 - 12, leaves it at 10.
    const Row rows[] = {
        {"5", 5, 12, 15}, {"-5", -5, 12, 5},    {"5", 5, 3, 5},  {"12", 12, 3, 10},
        {"+5", 5, 3, 15}, {"-12", -12, 12, 10}, {"-5", 5, 3, 5}, {"5", -5, 12, 15},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(changedRadius(10, row.change, row.typed, row.cursorDistance), row.radius)
            << row.typed << " with the cursor " << row.cursorDistance << " from the centre";
}

TEST(StretchGeometry, ATypedChangeOfLengthLengthensTowardsTheCursor)
{
    // A fourth argument of 0 leaves the cursor out, so 4 gives 14 even with the cursor at 5.
    // Otherwise a cursor short of the end turns the change round: 4 gives 10 - 4 = 6 and -4 gives
    // 10 + 4 = 14.
    EXPECT_DOUBLE_EQ(changedSegmentLength(10, 4, "4", 0, 5), 14) << "nothing typed before";
    EXPECT_DOUBLE_EQ(changedSegmentLength(10, 4, "4", 2, 12), 14) << "the cursor beyond the end";
    EXPECT_DOUBLE_EQ(changedSegmentLength(10, 4, "4", 2, 5), 6) << "the cursor short of the end";
    EXPECT_DOUBLE_EQ(changedSegmentLength(10, -4, "-4", 2, 5), 14);
    EXPECT_DOUBLE_EQ(changedSegmentLength(10, -4, "-4", 2, 12), 6);
    EXPECT_DOUBLE_EQ(changedSegmentLength(10, -4, "-4", 0, 12), 6);
}

TEST(StretchGeometry, AnAngleChangeTurnsTowardsTheCursorsSideOfTheSegment)
{
    const AngleFrame world;
    // The cursor at (1,1) is on the left of the segment and keeps the sign; at (1,-1) it is on the
    // right and flips it.
    EXPECT_DOUBLE_EQ(signedAngleChange(0.5, world, {1, 0, 0}, {1, 1, 0}), 0.5);
    EXPECT_DOUBLE_EQ(signedAngleChange(0.5, world, {1, 0, 0}, {1, -1, 0}), -0.5);
    EXPECT_DOUBLE_EQ(signedAngleChange(-0.5, world, {1, 0, 0}, {1, 1, 0}), -0.5);
}

TEST(StretchGeometry, FindsTheCentreOfTheCircleThroughThreePoints)
{
    EXPECT_TRUE(circleCentreThrough(at(5, 0), at(0, 5), at(-5, 0)).isEqualTo(at(0, 0)));
    // Points in a line have no circle through them, so the first point comes back in place of a
    // centre.
    EXPECT_TRUE(circleCentreThrough(at(1, 1), at(2, 2), at(3, 3)).isEqualTo(at(1, 1))) << "in a line";
}
