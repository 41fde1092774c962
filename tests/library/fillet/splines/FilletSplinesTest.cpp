/*
 * Exercises the static helpers behind fillets with splines and ellipses one at a time: the common
 * frame, the inside test, offsetting, choosing a corner, adding the arc and trimming. They take
 * plain curves, and only the arc test needs a drawing to add to. Each case is small enough to work
 * out its expected numbers by hand.
 */
#include "fillet/splines/LuFilletSplines.h"

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

namespace {

TEST(FilletSplines, FramesAPairInAUnitBoxWithoutEnlargingIt)
{
    const OdDbEllipsePtr ellipse = makeEllipse({30, 0}, 10, 5);
    OdGeMatrix3d matrix;
    double scale = 0;
    ASSERT_TRUE(CLuFilletSplines::getEntityMatrixAndScale(makeLine({0, 0}, {9, 0}), ellipse, matrix, scale));
    // Together the two reach from x = 0 to 40, so the scale is 1 / 40. The frame is centred on
    // them: the ellipse's start at x = 40 lands on (40 - 20) / 40 = 0.5.
    EXPECT_DOUBLE_EQ(scale, 1.0 / 40);

    OdGeEllipArc2d inFrame;
    OdGeEllipArc3d inWorld;
    ASSERT_TRUE(CLuFilletSplines::getGeCurves(ellipse, matrix, inFrame, inWorld));
    EXPECT_THAT(inFrame.startPoint(), IsNear({0.5, 0}));
    EXPECT_THAT(inWorld.startPoint(), IsNear({40, 0}));
    EXPECT_FALSE(CLuFilletSplines::getGeCurves(makeCircle({0, 0}, 1), matrix, inFrame, inWorld));

    const OdDbEllipsePtr small = makeEllipse({0, 0}, 0.25, 0.1);
    ASSERT_TRUE(CLuFilletSplines::getEntityMatrixAndScale(small, small, matrix, scale));
    EXPECT_EQ(scale, 1);
    EXPECT_FALSE(CLuFilletSplines::getEntityMatrixAndScale(small, makeSpline({{0, 0}, {1, 1}}), matrix, scale));
}

TEST(FilletSplines, APointIsInsideAConcavePolygonWhicheverWayTheRayLeaves)
{
    const OdDbCurvePtr cup =
        make2dPolyline({{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}}, kClosedCurve);
    // A zero direction has to work too. Of the three points, (1, 6) is in the left wall of the
    // cup, (3, 6) exactly on the wall's edge, which counts as inside, and (4, 6) in the notch.
    for (const OdGeVector3d direction : {OdGeVector3d(1, 0, 0), {-1, 0, 0}, {2, -3, 0}, {0, 0, 0}}) {
        EXPECT_TRUE(CLuFilletSplines::isInsideCurve(cup, direction, {1, 6, 0}));
        EXPECT_TRUE(CLuFilletSplines::isInsideCurve(cup, direction, {3, 6, 0}));
        EXPECT_FALSE(CLuFilletSplines::isInsideCurve(cup, direction, {4, 6, 0}));
    }
    EXPECT_FALSE(CLuFilletSplines::isInsideCurve(makeCircle({0, 0}, 5), {1, 0, 0}, {}));

    // Points just either side of a slanted edge, so that where the ray crosses it matters.
    const OdDbCurvePtr wedge = make2dPolyline({{0, 0}, {10, 0}, {0, 10}}, kClosedCurve);
    const struct {
        TestPoint point;
        bool inside;
    } points[] = {{{4, 4}, true},     {{7, 2.5}, true}, {{2, 7.5}, true},
                  {{0.3, 9.5}, true}, {{6, 5}, false},  {{5.5, 5}, false}};
    for (const OdGeVector3d direction : {OdGeVector3d(1, 0, 0), {-1, 0, 0}, {0, 1, 0}, {1, 1, 0}}) {
        for (const auto& [point, inside] : points)
            EXPECT_EQ(CLuFilletSplines::isInsideCurve(wedge, direction, point), inside) << point.x << "," << point.y;
    }
}

TEST(FilletSplines, OffsetsASplineTowardsTheTestPointInOnePiece)
{
    const OdGeNurbCurve3d arch(2, OdGeKnotVector(), {{-10, 0, 0}, {0, 20, 0}, {10, 0, 0}});
    // The arch peaks at y = 10. A test point below it must give the offset through 9, one above it
    // the offset through 11.
    for (const double y : {5, 30}) {
        double distance = 0;
        CLuFilletSplines::calculateOffset(arch, {0, y, 0}, arch.startPoint(), 1, 0, distance);
        OdArray<OdRxObjectPtr> offsets;
        CLuFilletSplines::getOffsetCurve(arch, distance, offsets);
        ASSERT_EQ(offsets.size(), 1);
        EXPECT_THAT(OdDbSplinePtr(offsets[0]), PassesThrough({{0, y < 10 ? 9.0 : 11.0}}));
    }
}

TEST(FilletSplines, MeasuresToACornerAcrossTheSeamOnlyOnAClosedCurve)
{
    const OdDbEllipsePtr ellipse = makeEllipse({0, 0}, 10, 5, 1, 2);
    CLuFilletSplines::makeEllipseClosed(ellipse);
    const auto at = [&](double param) { return ellipse->geometry().evalPoint(param); };
    OdGePoint3dArray corners{at(5.9), at(0.1)};
    // From 6.2 the corner at 5.9 is 0.3 away, but the one at 0.1 is only about 0.18 away across
    // the seam at 2 pi.
    EXPECT_EQ(CLuFilletSplines::getNearestIntersectionPoint(ellipse, at(6.2) * 1.01, corners), 1u);

    corners = {{9.9, 0, 0}, {3, 0, 0}};
    // On an open curve the way from 1 to 9.9 is 8.9 long, so 3 wins; wrapping round the ends would
    // make it 1.1.
    EXPECT_EQ(CLuFilletSplines::getNearestIntersectionPoint(makeSpline({{0, 0}, {10, 0}}), {1, 0, 0}, corners), 1u);
}

TEST(FilletSplines, CreatesTheShorterArcEvenWithoutADocument)
{
    TestDrawing drawing;
    const OdSmartPtr<OdDbBlockTableRecord> block = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id;
    // Radius zero counts as success without adding an arc, while coinciding ends fail; the drawing
    // stays empty after both.
    EXPECT_TRUE(CLuFilletSplines::createArc({}, {}, {}, {}, 0, 1, block, id));
    EXPECT_FALSE(CLuFilletSplines::createArc({2, 0, 0}, {2, 0, 0}, {}, {}, 2, 1, block, id));
    EXPECT_TRUE(drawing.entities().empty());
    EXPECT_TRUE(CLuFilletSplines::createArc({0, 2, 0}, {2, 0, 0}, {}, {}, 2, 1, block, id));
    EXPECT_THAT(id, IsArc({0, 0}, 2, {2, 0}, {0, 2}));
}

TEST(FilletSplines, TrimsToTheSideOfAPickOffTheCurveAndToThePartThatLeadsIntoTheFillet)
{
    const OdDbSplinePtr spline = makeSpline({{-10, 0}, {0, 2}, {10, 0}});
    // The pick at (6, 3) is off the spline, yet the right half has to stay.
    CLuFilletSplines::splineTrimExtend(spline, {6, 3, 0}, {0, 3, 0}, {0, 2, 0});
    EXPECT_THAT(spline, RunsBetween({0, 2}, {10, 0}));

    const OdDbEllipsePtr ellipse = makeEllipse({0, 0}, 10, 5, 0, kPi);
    CLuFilletSplines::ellipseTrimExtend(ellipse, {}, {0, 5, 0}, {-1, 6, 0});
    EXPECT_THAT(ellipse, RunsBetween({10, 0}, {0, 5}));
}

} // namespace
