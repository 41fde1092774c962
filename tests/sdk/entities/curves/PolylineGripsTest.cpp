/*
 * Drives the grips of a polyline through grip data, the way an editor would: read the grips, set
 * the mode of one, move it and look at the shape that results. Nearly all cases start from the
 * same small polyline of a line and a half circle. Grips alternate between vertices and segment
 * middles, so adding or removing a vertex renumbers those behind it.
 */
#include "sdk/database/OdDbGripData.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

namespace {

using namespace testing;

/// An open polyline: a line from (0,0) to (4,0), and a half circle on to (4,4) bulging to the right.
OdDbPolylinePtr corner()
{
    return makePolyline({{0, 0}, {4, 0, 1}, {4, 4}});
}

OdDbGripDataPtrArray gripsOf(const OdDbPolyline& polyline)
{
    OdDbGripDataPtrArray grips;
    EXPECT_EQ(static_cast<const OdDbEntity&>(polyline).getGripPoints(grips, 1, 5, OdGeVector3d::kZAxis, 0), eOk);
    return grips;
}

std::vector<OdGePoint3d> pointsOf(const OdDbGripDataPtrArray& grips)
{
    std::vector<OdGePoint3d> points;
    for (const OdDbGripDataPtr& grip : grips)
        points.push_back(grip->gripPoint);
    return points;
}

/// Moves one grip, as the mode of that grip says.
void drag(OdDbPolyline& polyline, int grip, const OdGeVector3d& offset,
          OdDbPolyline::GripMode mode = OdDbPolyline::kStretchGrip)
{
    // The grips are read again for each drag, so the index refers to the polyline as the previous
    // drag left it.
    void* const data = gripsOf(polyline)[grip]->appData;
    polyline.setGripMode(data, mode);
    ASSERT_EQ(static_cast<OdDbEntity&>(polyline).moveGripPointsAt(OdArray<void*>{data}, offset, 0), eOk);
}

} // namespace

TEST(PolylineGrips, StandAtTheVerticesAndTheMiddlesOfTheSegments)
{
    const OdDbGripDataPtrArray grips = gripsOf(*corner());
    // The bulge of 1 makes a half circle of radius 2 around (4,2), whose middle is (6,2). Three
    // vertices and two segments give five grips.
    EXPECT_THAT(pointsOf(grips),
                ElementsAre(IsNear({0, 0}), IsNear({2, 0}), IsNear({4, 0}), IsNear({6, 2}), IsNear({4, 4})));
    EXPECT_TRUE(OdDbPolyline::isVertexGrip(grips[2]->appData));
    EXPECT_FALSE(OdDbPolyline::isVertexGrip(grips[3]->appData));
    // For a middle grip the index is that of its segment: the fourth grip belongs to segment 1.
    EXPECT_EQ(OdDbPolyline::gripIndex(grips[3]->appData), 1);
}

TEST(PolylineGrips, StretchAVertexOrASegment)
{
    const OdDbPolylinePtr polyline = corner();
    drag(*polyline, 0, {0, -1, 0});
    EXPECT_THAT(polyline, IsPolyline({{0, -1}, {4, 0, 1}, {4, 4}}));

    // The middle of a line moves the line; that of an arc bends the arc through it.
    drag(*polyline, 1, {0, 1, 0});
    // Both ends of the line rise by 1. The bulge of the arc stays at 1 although its chord shrinks
    // from 4 to 3.
    EXPECT_THAT(polyline, IsPolyline({{0, 0}, {4, 1, 1}, {4, 4}}));
    const OdDbPolylinePtr bent = corner();
    drag(*bent, 3, {-1, 0, 0});
    // The middle is now 1 away from a chord whose half is 2, so the bulge is 1/2.
    EXPECT_NEAR(bent->getBulgeAt(1), std::tan(std::atan2(1.0, 2.0)), 1e-9);
    EXPECT_THAT(pointsOf(gripsOf(*bent))[3], IsNear({5, 2}));
}

TEST(PolylineGrips, AddAndRemoveVerticesAndConvertSegmentsByTheirModes)
{
    const OdDbPolylinePtr polyline = corner();
    drag(*polyline, 1, {0, -1, 0}, OdDbPolyline::kAddVertexGrip);
    // The middle (2,0), shifted by -1, has become a vertex, and the one behind it keeps its bulge.
    EXPECT_THAT(polyline, IsPolyline({{0, 0}, {2, -1}, {4, 0, 1}, {4, 4}}));

    // Grip 2 is now the vertex just added; removing needs no offset.
    drag(*polyline, 2, {}, OdDbPolyline::kRemoveVertexGrip);
    EXPECT_THAT(polyline, IsPolyline({{0, 0}, {4, 0, 1}, {4, 4}}));

    // A line through a point becomes an arc, and an arc becomes a line.
    drag(*polyline, 1, {0, -2, 0}, OdDbPolyline::kConvertSegmentGrip);
    // The arc runs through (0,0), (2,-2) and (4,0), which is a half circle.
    EXPECT_NEAR(polyline->getBulgeAt(0), 1, 1e-9);
    drag(*polyline, 3, {}, OdDbPolyline::kConvertSegmentGrip);
    EXPECT_EQ(polyline->getBulgeAt(1), 0);
}

TEST(PolylineGrips, KeepTheirModeInACopyUntilReset)
{
    const OdDbPolylinePtr polyline = corner();
    void* const vertex = gripsOf(*polyline)[2]->appData;
    polyline->setGripMode(vertex, OdDbPolyline::kRemoveVertexGrip);
    const OdDbPolylinePtr copy = polyline->clone();
    EXPECT_EQ(copy->gripMode(gripsOf(*copy)[2]->appData), OdDbPolyline::kRemoveVertexGrip);
    EXPECT_EQ(copy->gripMode(gripsOf(*copy)[0]->appData), OdDbPolyline::kStretchGrip);

    copy->resetGripMode();
    // The handle was taken from the original and still names the same grip in the copy.
    EXPECT_EQ(copy->gripMode(vertex), OdDbPolyline::kStretchGrip);
}
