/*
 * Checks how points on a polyline or a solid map back to parameters, segments and edges. A
 * parameter counts segments: its whole part is the segment and its fraction the way along it, so a
 * vertex has a whole number.
 */
#include "kernel/geometry/LuCurvesHelper.h"
#include "kernel/geometry/LuEntityDimensionInfoPE.h"
#include "kernel/geometry/LuGeomUtils.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"

using namespace testing;

namespace {

TEST(PolylineSegments, GiveEachPassThroughAPointOnce)
{
    // Through (5, 0) twice: along the first segment and down the last; (10, 0) is the corner of two segments.
    const OdDbPolylinePtr polyline = makePolyline({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}});
    const auto paramsAt = [&](const TestPoint& point) {
        OdGeDoubleArray params;
        LuCurvesHelper::GetDbObjectParamsByPoint(polyline.get(), point, params, OdGeContext::gTol);
        return std::vector<double>(params.begin(), params.end());
    };
    // The first segment runs from (0, 0) to (10, 0), so its middle is 0.5; the fourth runs down
    // from (5, 5) to (5, -5) and is half done at 3.5. The corner checked next ends one segment and
    // starts another, but both give 1, which is listed once.
    EXPECT_THAT(paramsAt({5, 0}), ElementsAre(DoubleEq(0.5), DoubleEq(3.5)));
    EXPECT_THAT(paramsAt({10, 0}), ElementsAre(DoubleEq(1)));
    EXPECT_THAT(paramsAt({3, 3}), IsEmpty());

    // A closed polyline starts where it ends.
    const OdDbPolylinePtr closed = makeRectangle({0, 0}, {4, 2});
    OdGeDoubleArray params;
    LuCurvesHelper::GetDbObjectParamsByPoint(closed.get(), {0, 0, 0}, params, OdGeContext::gTol);
    // The rectangle has four segments, so its first corner is both 0 and 4.
    EXPECT_THAT(std::vector<double>(params.begin(), params.end()), ElementsAre(DoubleEq(0), DoubleEq(4)));

    // A 2D polyline passes as the lightweight one does.
    params.clear();
    const OdDb2dPolylinePtr planar = make2dPolyline({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}});
    LuCurvesHelper::GetDbObjectParamsByPoint(planar.get(), {5, 0, 0}, params, OdGeContext::gTol);
    EXPECT_EQ(params.size(), 2);
}

TEST(PolylineSegments, AreFoundUnderAPointAsLinesAndArcs)
{
    // A bulge of 1 is a half circle, here about (6, 0) with radius 2. It runs counter-clockwise
    // and so dips through (6, -2), its middle.
    const OdDb2dPolylinePtr planar = make2dPolyline({{0, 0}, {4, 0, 1}, {8, 0}});
    const OdDbPolylinePtr converted = CLuGeomUtils::ConvertToStdPolyline(planar);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->numVerts(), 3);
    double param = 0;
    ASSERT_EQ(converted->getParamAtPoint({6, -2, 0}, param), eOk);
    EXPECT_DOUBLE_EQ(param, 1.5);
    EXPECT_FALSE(CLuGeomUtils::ConvertToStdPolyline(makeLine({0, 0}, {1, 0})));

    OdGeCircArc3d arc;
    OdGeLineSeg3d line;
    bool isArc = false;
    bool isLine = false;
    ASSERT_TRUE(CLuGeomUtils::GetSegmentAtPoint(planar, {6, -2, 0}, arc, line, isArc, isLine));
    EXPECT_TRUE(isArc);
    EXPECT_THAT(arc.center(), IsNear({6, 0}));
    ASSERT_TRUE(CLuGeomUtils::GetSegmentAtPoint(planar, {1, 0, 0}, arc, line, isArc, isLine));
    EXPECT_TRUE(isLine);
    EXPECT_THAT(line.endPoint(), IsNear({4, 0}));
    // The end of the last segment is that segment's.
    ASSERT_TRUE(CLuGeomUtils::GetSegmentAtPoint(planar, {8, 0, 0}, arc, line, isArc, isLine));
    EXPECT_TRUE(isArc);
    // A miss also clears both flags; isArc was still set by the call before.
    EXPECT_FALSE(CLuGeomUtils::GetSegmentAtPoint(planar, {3, 3, 0}, arc, line, isArc, isLine));
    EXPECT_FALSE(isArc || isLine);
}

TEST(PolylineSegments, OfASolidAreItsEdges)
{
    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(4, 4, 4);
    EXPECT_FALSE(makeLine({0, 0}, {1, 0})->queryX<CLuEntityDimensionInfoPE>());
    const auto* info = box->queryX<CLuEntityDimensionInfoPE>();
    ASSERT_TRUE(info);
    const std::vector<OdDbEntity::Edge> edges = box->edges();
    ASSERT_GT(edges.size(), 3U);
    const OdGeCurve3d& curve = *edges[3].curve;
    // The middle of an edge belongs to that edge alone, while at its ends several edges of the box
    // meet.
    const OdGePoint3d onEdge = curve.evalPoint((curve.interval().lowerBound() + curve.interval().upperBound()) / 2);
    OdDbSubentId edge;
    ASSERT_TRUE(info->GetSubentAtPoint(box, onEdge, edge));
    EXPECT_EQ(edge, OdDbSubentId(OdDb::kEdgeSubentType, edges[3].marker));
}

} // namespace
