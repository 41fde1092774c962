/*
 * Drives fillets that involve splines and ellipses, partly through the FILLET command and partly
 * through the helper behind it, and compares the resulting entities with worked-out geometry. The
 * fixture's fillet() sets the radius, remembers the drawing and types the command with both picks;
 * expectRefusal() then relies on that memory. New entities come last in the drawing, so the arc is
 * read from the back and the originals through their ids. Tests with several rows call clear()
 * first, because they count entities. A seeded random test at the end crosses pairs of curve kinds
 * at arbitrary places, tilts and sizes.
 */
#include "fillet/LuFilletChamferHelper.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeEllipArc3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <random>

using namespace testing;

namespace {

// The points are control points, which the curve need not pass through, unlike the fit points
// given to makeSpline. The knot vector is left empty for the curve's constructor to fill, and
// weights make the spline rational. With degree 1 the result is a chain of straight pieces through
// its points.
OdDbSplinePtr makeControlSpline(int degree, const OdGePoint3dArray& points, const OdGeDoubleArray& weights = {})
{
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setFrom(OdGeNurbCurve3d(degree, OdGeKnotVector(), points, weights));
    return spline;
}

OdDbSplinePtr makeWave()
{
    return makeSpline({{-12, -4}, {-6, 4}, {0, -4}, {6, 0.5}, {12, -4}});
}

// Turns a rough position into a pick that lies on the curve. The random test also uses it to find
// where a circle round a given centre would touch the curve.
OdGePoint3d closestOn(const OdDbCurve* curve, const TestPoint& point)
{
    OdGePoint3d closest;
    EXPECT_EQ(curve->getClosestPointTo(point, closest), eOk);
    return closest;
}

class SplineFillets : public WorkbenchTest {
protected:
    SplineFillets() { zoomTo({-30, -20}, {30, 20}); }

    // The star makes the typed point count in world coordinates: after CCS has moved the origin to
    // (7, 3), picks such as (6, 0) still land on their curves. Twelve decimals keep the rounding
    // far below the tolerances of the random test, which go down to 1e-8.
    static QString text(const OdGePoint3d& point)
    {
        return QString::asprintf("*%.12f,%.12f,%.12f", point.x, point.y, point.z);
    }

    void fillet(double radius, const TestPoint& pick1, const TestPoint& pick2)
    {
        drawing->set(OdVar::FILLETRAD, radius);
        // Taken after the entities are in place and right before the command, so it is the state
        // that both a refusal and a single undo have to leave.
        before = drawing.snapshot();
        type("FILLET", text(pick1), text(pick2));
    }

    // Call it only after fillet(), since the snapshot is an empty optional until then. The search
    // for the last FILLET in the history keeps a message of an earlier command from satisfying the
    // check.
    void expectRefusal(const std::string& message)
    {
        EXPECT_THAT(history().substr(history().rfind("FILLET")), HasSubstr(message));
        EXPECT_EQ(drawing.snapshot(), *before);
    }

    void clear()
    {
        for (const OdDbObjectId id : drawing.entityIds())
            id.safeOpenObject(OdDb::kForWrite)->erase();
    }

    std::optional<DrawingSnapshot> before;
};

TEST_F(SplineFillets, RoundsALineIntoAnEllipseInEitherOrder)
{
    drawing.add(makeEllipse({0, 0}, 10, 5));
    drawing.add(makeLine({0, 0}, {30, 0}));
    const TestPoint onLine(20, 0), onEllipse(8, 3);
    // The centre is 2 above the line and 2 from the ellipse: from (11.542297, 2) to (9.733251,
    // 1.147151) it is 1.809 across and 0.853 down, whose squares add up to 4. The ellipse stays
    // whole, so it still starts and ends at (10, 0). The undo at the end of each round brings back
    // the two originals for the other order.
    for (const bool lineFirst : {true, false}) {
        fillet(2, lineFirst ? onLine : onEllipse, lineFirst ? onEllipse : onLine);
        EXPECT_THAT(drawing.entities(),
                    ElementsAre(RunsBetween({10, 0}, {10, 0}), IsLine({11.542297, 0}, {30, 0}, 1e-6),
                                IsArc({11.542297, 2}, 2, {9.733251, 1.147151}, {11.542297, 0}, 1e-6)));
        type("U");
    }
}

TEST_F(SplineFillets, ExtendsALineAndAnEllipticalArcThatStopShort)
{
    drawing.add(makeEllipse({0, 0}, 10, 5, 0.5, kPi));
    drawing.add(makeLine({15, 0}, {30, 0}));
    // The fillet touches the ellipse near parameter 0.23, ahead of the arc's start at 0.5, so the
    // arc has to grow backwards to meet it. The line, which begins at x = 15, grows to 11.54 in
    // the same way.
    fillet(2, {20, 0}, {0, 5});
    EXPECT_THAT(drawing.entities(), ElementsAre(RunsBetween({9.733251, 1.147151}, {-10, 0}, 1e-6),
                                                IsLine({11.542297, 0}, {30, 0}, 1e-6), IsArc({11.542297, 2}, 2, 1e-6)));
}

TEST_F(SplineFillets, EndsASplineOnTheArcUnderAMovedCoordinateSystem)
{
    const OdDbObjectId spline = drawing.add(makeSpline({{-3, -10}, {0, 0}, {2, 5}, {1, 10}}));
    drawing.add(makeLine({-10, 0}, {10, 0}));
    type("CCS", "7,3", "");
    ASSERT_THAT(database()->GetWorkingPlane().pointOnPlane(), IsNear({7, 3}));
    fillet(1, {6, 0}, {2, 5});

    // The centre must be 1 above the line in world coordinates, whatever the moved origin. The
    // fillet starts on the spline, whose upper part is kept, and trimming must leave it a spline
    // defined by fit points.
    const OdDbArcPtr arc = drawing.entities().back();
    EXPECT_NEAR(arc->center().y, 1, 1e-9);
    EXPECT_THAT(spline, RunsBetween(arc->geometry().startPoint(), {1, 10}, 1e-9));
    EXPECT_EQ(spline.openAs<OdDbSpline>()->type(), OdDbSpline::kFitPoints);
}

TEST_F(SplineFillets, KeepsTheFarPartOfASplineThatWasPickedInsideTheCorner)
{
    const OdDbObjectId spline = drawing.add(makeSpline({{-1, -10}, {0, 0}, {0, 2}, {-1, 15}}));
    drawing.add(makeSpline({{-10, -1}, {0, 0}, {2, 0}, {15, -1}}));
    // The curves cross at nearly a right angle, so radius 5 touches each about 5 units out, beyond
    // the picks at 2. The pick therefore lies on the part that is cut away, and the part leading
    // on from the fillet has to remain.
    fillet(5, {0, 2}, {2, 0});
    ASSERT_EQ(drawing.entities().size(), 3u);
    EXPECT_THAT(spline, AllOf(PassesThrough({{-1, 15}}), Not(PassesThrough({{0, 2}}))));
}

TEST_F(SplineFillets, ShiftMakesASharpCornerAndTrimOffOnlyAddsTheArc)
{
    const OdDbObjectId spline = drawing.add(makeSpline({{-3, -10}, {0, 0}, {2, 5}, {1, 10}}));
    const OdDbObjectId line = drawing.add(makeLine({-10, 0}, {10, 0}));
    drawing->set(OdVar::TRIMMODE, 0);
    fillet(1, {6, 0}, {2, 5});
    EXPECT_THAT(drawing.entities(), ElementsAre(RunsBetween({-3, -10}, {1, 10}), IsLine({-10, 0}, {10, 0}), _));

    // With Shift held on the second pick the curves are cut at their crossing and no arc is added,
    // which leaves two entities. The line is now picked left of the crossing, so its left half
    // stays.
    type("U", "FILLET", click({-6, 0}), click({2, 5}, Qt::ShiftModifier));
    EXPECT_EQ(drawing.entities().size(), 2u);
    EXPECT_THAT(spline, RunsBetween({0, 0}, {1, 10}));
    EXPECT_THAT(line, IsLine({-10, 0}, {0, 0}));
}

TEST_F(SplineFillets, ReachesALineOfWhichTheSplineStopsShort)
{
    drawing.add(makeSpline({{0, 1}, {0.5, 5}, {2, 10}}));
    drawing.add(makeLine({-10, 0}, {10, 0}));
    // The spline ends 1 above the line, so the two have no drawn crossing. The centre lies 3 above
    // the line, and the fillet meets the spline on its drawn part, which is then cut there.
    fillet(3, {6, 0}, {0.5, 5});
    const OdDbArcPtr arc = drawing.entities().back();
    EXPECT_NEAR(arc->center().y, 3, 1e-9);
    EXPECT_THAT(drawing.entities().front(), RunsBetween(arc->geometry().startPoint(), {2, 10}));
}

TEST_F(SplineFillets, AnArcStaysAnArcUnderItsOwnIdAndIsTrimmedOnlyWhenTheFilletIsMade)
{
    const OdDbArcPtr source = makeArc({8, 0}, 5, 0, kPi);
    source->setColorIndex(1);
    const OdDbObjectId id = drawing.add(source);
    drawing.add(makeEllipse({0, 0}, 10, 5));
    // The comparison in expectRefusal() also proves that the arc was not cut before the radius
    // turned out not to fit.
    fillet(6, {8 - 5 * std::cos(0.5), 5 * std::sin(0.5)}, {0, 5});
    expectRefusal("No valid fillet with radius 6");

    fillet(1, {12, 3}, {0, 5});
    // The colour and the id show that the arc was changed in place and not replaced. It keeps the
    // right side, where (12, 3) was picked, and loses its left end at (3, 0).
    const OdDbArcPtr arc = id.openAs<OdDbArc>();
    ASSERT_TRUE(arc) << describeEntity(id.openAs<OdDbEntity>());
    EXPECT_EQ(arc->colorIndex(), 1);
    EXPECT_THAT(arc, AllOf(PassesThrough({{13, 0}, {12, 3}}), Not(PassesThrough({{3, 0}}))));
}

TEST_F(SplineFillets, DoesNotWanderToAnotherCornerWhereTheRadiusWouldFit)
{
    // The low crest rises only about 1.1 above the nearly flat spline, too little room for radius
    // 1. The high crest near x = -6 has room, so a search that moved on to other crossings would
    // succeed there. The second fillet shows that the radius does fit once that crest is picked.
    const OdDbSplinePtr wave = makeWave();
    const OdGePoint3d lowCrest = closestOn(wave, {6, 0.5}), highCrest = closestOn(wave, {-7, 3});
    drawing.add(wave);
    drawing.add(makeSpline({{-15, -0.5}, {0, -0.6}, {15, -0.5}}));
    fillet(1, lowCrest, {6, -0.58});
    expectRefusal("No valid fillet with radius 1");

    fillet(1, highCrest, {-7.5, -0.57});
    EXPECT_LT(OdDbArcPtr(drawing.entities().back())->center().x, -6);
}

TEST_F(SplineFillets, TheSelectorSaysWhichPickChoosesTheCorner)
{
    const OdDbObjectId ellipse = drawing.add(makeEllipse({0, 0}, 10, 5));
    const OdDbObjectId spline = drawing.add(makeSpline({{-20, 0}, {-15, 0.5}, {0, 1}, {20, 0}}));
    const OdDbObjectId tall = drawing.add(makeEllipse({0, 6}, 8, 6));
    const OdSmartPtr<OdDbBlockTableRecord> block = database()->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
    auto helper = CLuFilletChamferHelper::ForDocument(document, block, false);
    helper.m_dRadius = 1;
    const auto isOnTheRight = [&] { return OdDbArcPtr(drawing.entities().back())->center().x > 0; };

    // The picks are on opposite sides, so the side of the new arc tells which one decided. The
    // flag has opposite senses in the two methods: true lets the second pick, on the spline,
    // decide in FilletEllipseSpline, but the first pick in FilletEllipses.
    for (const bool selector : {true, false}) {
        helper.FilletEllipseSpline(ellipse.openAs<OdDbCurve>(), spline.openAs<OdDbCurve>(), {8, 3, 0}, {-15, 0.5, 0},
                                   selector);
        EXPECT_EQ(isOnTheRight(), !selector);
        helper.FilletEllipses(ellipse.openAs<OdDbCurve>(), tall.openAs<OdDbCurve>(), {10, 0, 0}, {-8, 6, 0}, selector);
        EXPECT_EQ(isOnTheRight(), selector);
    }
}

TEST_F(SplineFillets, TwoSplinesAreRoundedAtTheCrossingNearestTheSecondPick)
{
    // They cross at x = -10.1, -3.3, 3.3 and 10.1; the wave is picked beside the first crossing, the other beside
    // the second.
    const OdDbObjectId wave = drawing.add(makeSpline({{-12, -4}, {-6, 4}, {0, -4}, {6, 4}, {12, -4}}));
    const OdDbObjectId flat = drawing.add(makeSpline({{-15, 0}, {0, 0.2}, {15, 0}}));
    const OdSmartPtr<OdDbBlockTableRecord> block = database()->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
    auto helper = CLuFilletChamferHelper::ForDocument(document, block, false);
    helper.m_dRadius = 0.5;
    helper.FilletSplines(wave.openAs<OdDbCurve>(OdDb::kForWrite), flat.openAs<OdDbCurve>(OdDb::kForWrite),
                         closestOn(wave.openAs<OdDbCurve>(), {-9, -1}), closestOn(flat.openAs<OdDbCurve>(), {-1, 0}));
    ASSERT_EQ(drawing.entities().size(), 3u);
    // The flat spline is a little under 0.2 high here, and radius 0.5 on top of that gives the
    // centre's y of 0.689. Its x belongs to the crossing at -3.3, next to the second pick, not to
    // the one at -10.1.
    EXPECT_THAT(OdDbArcPtr(drawing.entities().back())->center(), IsNear({-3.031253, 0.688587}, 1e-5));
}

TEST_F(SplineFillets, ACircleAndASplineAreRoundedAtTheCrossingNearestTheWayBetweenThePicks)
{
    // The spline crosses the circle at x = -4 and 4 and is picked inside it, nearer the right crossing.
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 5));
    const OdDbObjectId spline = drawing.add(makeSpline({{-10, 3}, {0, 3.0001}, {10, 3}}));
    const OdSmartPtr<OdDbBlockTableRecord> block = database()->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
    auto helper = CLuFilletChamferHelper::ForDocument(document, block, false);
    helper.m_dRadius = 0.5;
    helper.FilletCircularSpline(circle.openAs<OdDbCurve>(OdDb::kForWrite), spline.openAs<OdDbCurve>(OdDb::kForWrite),
                                {-5 * std::sqrt(0.75), 2.5, 0}, closestOn(spline.openAs<OdDbCurve>(), {2, 3}));
    ASSERT_EQ(drawing.entities().size(), 3u);
    // The centre is 0.5 below the spline and 0.5 inside the circle, so it is 4.5 from the origin
    // at y = 2.5, which gives x of about -3.74. The middle fit point is slightly off y = 3, hence
    // the wide tolerance of 1e-3.
    const double x = -std::sqrt(4.5 * 4.5 - 2.5 * 2.5);
    EXPECT_THAT(OdDbArcPtr(drawing.entities().back())->center(), IsNear({x, 2.5}, 1e-3));
    EXPECT_THAT(spline, RunsBetween({x, 3}, {10, 3}, 1e-3));
    EXPECT_THAT(circle, IsCircle({0, 0}, 5));
}

// The start and end are parameters of the ellipse, counted from the major axis, and not true
// angles. The length of the major axis vector is half the ellipse's long diameter, and the ratio
// gives the short one.
OdDbEllipsePtr makeEllipticalArc(const TestPoint& center, const OdGeVector3d& majorAxis, double ratio,
                                 double startParam, double endParam)
{
    const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(center, OdGeVector3d::kZAxis, majorAxis, ratio);
    ellipse->setStartParam(startParam);
    ellipse->setEndParam(endParam);
    return ellipse;
}

TEST_F(SplineFillets, TwoEllipticalArcsMeetOnlyWhereTheyAreDrawn)
{
    // Both arcs reach 40 degrees to either side of 270, where the bottom one is at its lowest
    // point and the side one at its rightmost. Both of these points are the origin, so the arcs
    // cross there at right angles. Each pick lies at about 294 degrees, so the end at 310 stays
    // and the start moves up to the fillet.
    constexpr double kStart = 230 * kPi / 180, kEnd = 310 * kPi / 180;
    const OdGePoint3d onBottom(16.2695, 1.7291, 0), onSide(-2.5936, 24.4042, 0);
    for (const bool firstPickChooses : {false, true}) {
        SCOPED_TRACE(firstPickChooses ? "the first pick chooses" : "the second pick chooses");
        clear();
        // The whole ellipses also cross just beyond the end of the side arc, nearer its pick than the drawn corner.
        const OdDbObjectId bottom = drawing.add(makeEllipticalArc({0, 20}, {40, 0, 0}, 0.5, kStart, kEnd));
        const OdDbObjectId side = drawing.add(makeEllipticalArc({-30, 0}, {0, 60, 0}, 0.5, kStart, kEnd));
        const OdSmartPtr<OdDbBlockTableRecord> block = database()->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
        auto helper = CLuFilletChamferHelper::ForDocument(document, block, false);
        helper.m_dRadius = 2;
        helper.m_nTrimMode = 1;
        helper.FilletEllipses(bottom.openAs<OdDbCurve>(OdDb::kForWrite), side.openAs<OdDbCurve>(OdDb::kForWrite),
                              onBottom, onSide, firstPickChooses);

        ASSERT_EQ(drawing.entities().size(), 3u);
        const OdGeCircArc3d arc = OdDbArcPtr(drawing.entities().back())->geometry();
        EXPECT_THAT(arc.center(), IsNear({2, 2}, 0.1));
        EXPECT_NEAR(arc.radius(), 2, 1e-9);
        // Which end of the fillet belongs to which curve depends on the direction of the arc, so
        // either one is accepted.
        for (const OdDbObjectId& id : {bottom, side}) {
            const OdGeEllipArc3d kept = id.openAs<OdDbEllipse>()->geometry();
            EXPECT_NEAR(kept.endAng(), kEnd, 1e-9) << "the far end stays";
            EXPECT_THAT(kept.startPoint(), AnyOf(IsNear(arc.startPoint(), 1e-6), IsNear(arc.endPoint(), 1e-6)));
        }
        EXPECT_THAT(bottom, PassesThrough({onBottom}, 1e-3));
        EXPECT_THAT(side, PassesThrough({onSide}, 1e-3));
    }
}

TEST_F(SplineFillets, RefusesARadiusForWhichAnArcIsTooShort)
{
    // Each pair crosses at (0, 5) at right angles, and the short one reaches only about a unit to either side.
    struct Case {
        const char* name;
        OdDbCurvePtr first, second;
        TestPoint onFirst, onSecond;
    };
    // Both points are computed to lie on their ellipses. On the short one x = 0.9 is 0.09 of the
    // half axis 10, and 0.09 squared is the 0.0081 under the root. On the long one the parameter
    // is 0.15 before the lower end.
    const double angle = 7 * kPi / 6 - 0.15;
    const TestPoint onShortEllipse(0.9, 5 * std::sqrt(1 - 0.0081)),
        onLongEllipse(10 + 10 * std::cos(angle), 5 + 5 * std::sin(angle));
    const auto shortEllipse = [] { return makeEllipticalArc({0, 0}, {10, 0, 0}, 0.5, kHalfPi - 0.1, kHalfPi + 0.1); };
    const auto longEllipse = [] { return makeEllipticalArc({10, 5}, {10, 0, 0}, 0.5, 5 * kPi / 6, 7 * kPi / 6); };
    const Case cases[] = {
        {"a short elliptical arc",
         makeArc({10, 5}, 10, 5 * kPi / 6, 7 * kPi / 6),
         shortEllipse(),
         {10 - 10 * std::cos(0.35), 5 - 10 * std::sin(0.35)},
         onShortEllipse},
        {"a short arc",
         makeArc({0, 0}, 5, kHalfPi - 0.2, kHalfPi + 0.2),
         longEllipse(),
         {0.9, std::sqrt(25 - 0.81)},
         onLongEllipse},
        {"a short elliptical arc first", shortEllipse(), longEllipse(), onShortEllipse, onLongEllipse},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        clear();
        const OdDbObjectId first = drawing.add(row.first), second = drawing.add(row.second);
        const OdSmartPtr<OdDbBlockTableRecord> block = database()->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
        // The last argument is true here, where the refusal is read from the history, and false in
        // the tests that look only at geometry.
        auto helper = CLuFilletChamferHelper::ForDocument(document, block, true);
        helper.m_nTrimMode = 1;
        // This hides the fixture's fillet() and goes straight to the helper. The curves are opened
        // for writing only inside it, so they are released before the drawing is compared. An
        // elliptical first curve selects the method for two ellipses; otherwise the first curve is
        // the circular one, as FilletCircularEllipse takes it.
        const auto fillet = [&](double radius) {
            helper.m_dRadius = radius;
            const OdDbCurvePtr a = first.openAs<OdDbCurve>(OdDb::kForWrite),
                               b = second.openAs<OdDbCurve>(OdDb::kForWrite);
            if (OdDbEllipse::cast(a))
                helper.FilletEllipses(a, b, row.onFirst, row.onSecond, true);
            else
                helper.FilletCircularEllipse(a, b, row.onFirst, row.onSecond);
        };

        const auto before = drawing.snapshot();
        const std::size_t heard = history().size();
        // Radius 3 would have to touch about 3 units from the crossing, but the short curve ends
        // after 1.
        fillet(3);
        EXPECT_THAT(history().substr(heard), HasSubstr("No valid fillet with radius 3"));
        EXPECT_EQ(drawing.snapshot(), before);

        fillet(0.2);
        ASSERT_EQ(drawing.entities().size(), 3u);
        // At a right-angled corner in (0, 5), with picks to the right and below, the centre is one
        // radius along each side: (0.2, 4.8).
        EXPECT_LT(OdDbArcPtr(drawing.entities().back())->center().distanceTo({0.2, 4.8, 0}), 0.1);
        EXPECT_THAT(first, PassesThrough({row.onFirst}, 1e-6));
        EXPECT_THAT(second, PassesThrough({row.onSecond}, 1e-6));
    }
}

TEST_F(SplineFillets, AWholeEllipseAndAClosedSplineStayWhole)
{
    struct Case {
        const char* name;
        OdDbCurvePtr closed;
        TestPoint pick;
        // Points away from the fillet that would be lost if the closed curve were cut open.
        std::vector<TestPoint> farSide;
    };
    const Case cases[] = {
        {"a whole ellipse", makeEllipse({0, 0}, 10, 5), {3, 4.8}, {{-10, 0}, {0, -5}}},
        {"a closed spline",
         makeSpline({{-12, 0}, {0, 5}, {12, 0}, {0, -8}}, kClosedCurve),
         {3, 4.7},
         {{-12, 0}, {0, -8}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        clear();
        const OdDbObjectId closed = drawing.add(row.closed);
        const OdDbObjectId line = drawing.add(makeLine({0, 0}, {0, 10}));
        const OdSmartPtr<OdDbBlockTableRecord> block = database()->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
        auto helper = CLuFilletChamferHelper::ForDocument(document, block, false);
        helper.m_dRadius = 1;
        helper.m_nTrimMode = 1;
        const OdDbCurvePtr linear = line.openAs<OdDbCurve>(OdDb::kForWrite),
                           curve = closed.openAs<OdDbCurve>(OdDb::kForWrite);
        // The line is picked above the curve and the curve to the right of the line, so the fillet
        // sits in the upper right corner. It touches the upright line level with its centre, which
        // is where the kept part of the line begins.
        const OdGePoint3d onLine(0, 9, 0);
        OdGePoint3d onCurve;
        ASSERT_EQ(curve->getClosestPointTo(row.pick, onCurve), eOk);
        if (OdDbEllipse::cast(curve))
            helper.FilletLinearElliptical(linear, curve, onLine, onCurve);
        else
            helper.FilletLinearSpline(linear, curve, onLine, onCurve);

        ASSERT_EQ(drawing.entities().size(), 3u);
        const OdGeCircArc3d arc = OdDbArcPtr(drawing.entities().back())->geometry();
        EXPECT_GT(arc.center().x, 0);
        EXPECT_TRUE(closed.openAs<OdDbCurve>()->isClosed());
        EXPECT_THAT(closed, PassesThrough(row.farSide, 1e-6)) << "all round";
        EXPECT_THAT(line, RunsBetween({0, arc.center().y}, {0, 10}, 1e-6));
    }
}

TEST_F(SplineFillets, TreatsASplineOfDegreeOneLikeAPolyline)
{
    const OdDbObjectId chain = drawing.add(makeControlSpline(1, {{-5, -8, 0}, {0, -5, 0}, {0, 5, 0}, {5, 8, 0}}));
    drawing.add(makeLine({-10, 0}, {10, 0}));
    // The upright piece of the chain ends at y = 5, but radius 6 would touch it at y = 6. The
    // fillet may not run over the bend into the next piece.
    fillet(6, {8, 0}, {0, 4});
    expectRefusal("No valid fillet with radius 6");

    fillet(2, {8, 0}, {0, 4});
    // Here the fillet comes as a polyline with a bulge, the tangent of a quarter of the turning
    // angle. A quarter turn gives tan(pi / 8), and the minus sign stands for clockwise from (2, 0)
    // to (0, 2).
    EXPECT_THAT(drawing.entities(),
                ElementsAre(_, IsLine({2, 0}, {10, 0}), IsPolyline({{2, 0, -std::tan(kPi / 8)}, {0, 2}})));
    EXPECT_THAT(chain.openAs<OdDbSpline>()->geometry()->controlPoints(),
                ElementsAre(IsNear({0, 2}), IsNear({0, 5}), IsNear({5, 8})));

    type("U");
    drawing.add(makeLine({10, -10}, {10, 15}));
    // Radius zero extends the chain's last piece to the new line. From (5, 8) it rises 3 for each
    // 5 across, so it reaches x = 10 at y = 11.
    fillet(0, {10, -5}, {0, 4});
    EXPECT_THAT(chain, RunsBetween({-5, -8}, {10, 11}));
}

TEST_F(SplineFillets, RoundsAChainAtTheHeightAtWhichItLies)
{
    const OdDbObjectId chain = drawing.add(makeControlSpline(1, {{-5, -8, 3}, {0, -5, 3}, {0, 5, 3}, {5, 8, 3}}));
    const OdDbObjectId line = drawing.add(makeLine({-10, 0, 3}, {10, 0, 3}));
    const OdSmartPtr<OdDbBlockTableRecord> block = database()->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
    auto helper = CLuFilletChamferHelper::ForDocument(document, block, false);
    helper.m_dRadius = 2;
    helper.m_nTrimMode = 1;
    helper.FilletLinearSpline(line.openAs<OdDbCurve>(OdDb::kForWrite), chain.openAs<OdDbCurve>(OdDb::kForWrite),
                              {8, 0, 3}, {0, 4, 3});

    ASSERT_EQ(drawing.entities().size(), 3u);
    const OdDbPolylinePtr arc = drawing.entities().back();
    ASSERT_TRUE(arc);
    // A flat polyline stores its height apart from its vertices, so an arc made at height zero
    // would look right from above and still miss both curves.
    EXPECT_EQ(arc->elevation(), 3);
    EXPECT_THAT(arc, RunsBetween({2, 0, 3}, {0, 2, 3}));
    EXPECT_THAT(line, IsLine({2, 0, 3}, {10, 0, 3}));
}

TEST_F(SplineFillets, RoundsAnUprightChainInItsOwnPlaneOnEitherSideOfTheCrossing)
{
    // The quarter turn about the x axis sends (x, y, 0) to (x, 0, y), so the chain and the line
    // stand in the XZ plane. The expected points go through the same matrix and can be written as
    // flat coordinates.
    const OdGeMatrix3d upright = OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis);
    const auto placed = [&](double x, double y) { return upright * OdGePoint3d(x, y, 0); };
    struct Case {
        const char* name;
        double pick;
        std::vector<OdGePoint3d> kept;
        double corner;
    };
    const Case cases[] = {
        {"picked beyond the crossing", 4, {placed(0, 2), placed(0, 5), placed(5, 8)}, 2},
        {"picked before it", -4, {placed(-5, -8), placed(0, -5), placed(0, -2)}, -2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        clear();
        const OdDbObjectId chain =
            drawing.add(makeControlSpline(1, {placed(-5, -8), placed(0, -5), placed(0, 5), placed(5, 8)}));
        const OdDbObjectId line = drawing.add(makeLine(placed(-10, 0), placed(10, 0)));
        const OdSmartPtr<OdDbBlockTableRecord> block = database()->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
        auto helper = CLuFilletChamferHelper::ForDocument(document, block, false);
        helper.m_dRadius = 2;
        helper.m_nTrimMode = 1;
        helper.FilletLinearSpline(line.openAs<OdDbCurve>(OdDb::kForWrite), chain.openAs<OdDbCurve>(OdDb::kForWrite),
                                  placed(8, 0), placed(0, row.pick));

        ASSERT_EQ(drawing.entities().size(), 3u);
        const OdDbPolylinePtr arc = drawing.entities().back();
        ASSERT_TRUE(arc);
        // The centre is (2, 2) or (2, -2), 2 * sqrt(2) from the crossing. The middle of the arc is
        // 2 closer along the diagonal, which is 2 - sqrt(2) in each coordinate, and y takes the
        // sign of the picked side. An arc bulging the wrong way has the same ends but misses this
        // point.
        const double bend = 2 - std::sqrt(2.0);
        EXPECT_THAT(arc, AllOf(RunsBetween(placed(2, 0), placed(0, row.corner)),
                               PassesThrough({placed(bend, std::copysign(bend, row.corner))})));
        EXPECT_THAT(line, IsLine(placed(2, 0), placed(10, 0)));
        EXPECT_THAT(chain.openAs<OdDbSpline>()->geometry()->controlPoints(),
                    ElementsAre(IsNear(row.kept[0]), IsNear(row.kept[1]), IsNear(row.kept[2])));
    }
}

TEST_F(SplineFillets, RefusesWithAMessageAndChangesNothing)
{
    struct Case {
        OdDbCurvePtr first, second;
        TestPoint pick1, pick2;
        const char* message;
    };
    const char* const impossible = "Cannot fillet between these two entities.";
    const char* const nonCoplanar = "Two entities are non coplanar.";
    const char* const noFit = "No valid fillet with radius 5";
    // Every row is tried with radius 5. The message depends on how far the attempt gets: curves
    // without a common plane, then curves without a usable corner, then a radius that does not
    // fit. In the row with the line up to x = 12, the fillet would touch it near 13.2, past its
    // far end. Overlapping arcs of one ellipse have no corner, whereas an arc and a round ellipse
    // on the same circle are reported as a radius that does not fit.
    const Case cases[] = {
        {makeLine({-15, 0, 1}, {15, 0, 1}), makeWave(), {14, 0, 1}, {0, -4}, nonCoplanar},
        {makeCircle({0, 0, 1}, 8), makeWave(), {0, 8, 1}, {0, -4}, nonCoplanar},
        {makeLine({0, 0, 1}, {30, 0}), makeEllipse({0, 0}, 10, 5), {30, 0}, {0, 5}, nonCoplanar},
        {makeSpline({{0, 9}, {0, -9}, {5, -9, 3}, {9, 9}}), makeWave(), {0, 9}, {-6, 4}, nonCoplanar},
        {makeLine({-15, 9}, {15, 9}), makeWave(), {0, 9}, {0, -4}, impossible},
        {makeLine({0, 9}, {0, 9}), makeEllipse({0, 0}, 10, 5), {0, 9}, {0, 5}, impossible},
        {makeEllipse({0, 0}, 4, 2), makeEllipse({0, 0}, 10, 5), {4, 0}, {0, 5}, impossible},
        {makeSpline({{-9, 9}, {0, 8}, {9, 9}}), makeWave(), {0, 8}, {0, -4}, impossible},
        // Curves in planes of their own that never meet are no corner, whether or not they could share a plane.
        {makeSpline({{-9, 9, 3}, {0, -8, 3}, {9, 9, 3}}), makeWave(), {9, 9, 3}, {0, -4}, impossible},
        {makeEllipse({0, 0, 3}, 10, 5), makeWave(), {10, 0, 3}, {0, -4}, impossible},
        {makePolyline({{0, 0}, {30, 0}}), makeEllipse({0, 0}, 10, 5), {20, 0}, {0, 5}, impossible},
        {makeEllipse({0, 0}, 10, 5, 0, 2), makeEllipse({0, 0}, 10, 5, 1, 5), {10, 0}, {-10, 0}, impossible},
        {makeLine({0, 0}, {30, 0}), makeEllipse({0, 0}, 10, 5), {5, 0}, {0, 5}, noFit},
        {makeLine({0, 0}, {12, 0}), makeEllipse({0, 0}, 10, 5), {12, 0}, {0, 5}, noFit},
        {makeArc({0, 0}, 8, 0, 2), makeEllipse({0, 0}, 8, 8, 1, 5), {8, 0}, {-8, 0}, noFit},
    };
    for (const Case& pair : cases) {
        SCOPED_TRACE(describeEntity(pair.first));
        clear();
        drawing.add(pair.first);
        drawing.add(pair.second);
        fillet(5, pair.pick1, pair.pick2);
        expectRefusal(pair.message);
    }
}

// The order matters: the random test skips a pair if both kinds come before kEllipse, so new lines
// and circles belong ahead of it. kKinds has to stay last, as it is the number of kinds from which
// seeds are built.
enum Kind { kLine, kRay, kXline, kArc, kCircle, kEllipse, kEllipticalArc, kSpline, kClosedSpline, kRational, kKinds };

/// Curves of about twenty units that run through the origin along the x axis.
class RandomFigures {
public:
    // The seed fixes the whole sequence of numbers, so one more or one fewer draw changes all that
    // follows for that seed. Draws made within the arguments of one call may come in a different
    // order with another compiler.
    explicit RandomFigures(unsigned seed) : m_random(seed) {}

    double between(double low, double high) { return std::uniform_real_distribution(low, high)(m_random); }
    double sign() { return between(-1, 1) < 0 ? -1 : 1; }

    OdDbCurvePtr curve(Kind kind)
    {
        const OdDbCurvePtr curve = anywhere(kind);
        // Takes a point on the upper side of the curve, moves it to the origin and turns its
        // tangent onto the x axis. The matrices apply from right to left, so the shift comes
        // first. Half of the curves are then turned over about that axis, which makes them bend
        // the other way and points their normal down.
        const OdGePoint3d point = closestOn(curve, {between(-2, 2), 6, 0});
        OdGeVector3d tangent;
        curve->getFirstDeriv(point, tangent);
        curve->transformBy(OdGeMatrix3d::rotation(-std::atan2(tangent.y, tangent.x), OdGeVector3d::kZAxis) *
                           OdGeMatrix3d::translation(-point.asVector()));
        if (sign() < 0)
            curve->transformBy(OdGeMatrix3d::rotation(kPi, OdGeVector3d::kXAxis));
        return curve;
    }

    // The rightmost matrix acts first: scale by 0.1 to 100, tilt half of the figures by up to one
    // radian, turn them, and move them away from the origin.
    OdGeMatrix3d placement()
    {
        return OdGeMatrix3d::translation({between(-1e4, 1e4), between(-1e4, 1e4), between(-100, 100)}) *
               OdGeMatrix3d::rotation(between(0, kTwoPi), OdGeVector3d::kZAxis) *
               OdGeMatrix3d::rotation(sign() < 0 ? 0 : between(-1, 1), OdGeVector3d::kXAxis) *
               OdGeMatrix3d::scaling(std::pow(10, between(-1, 2)));
    }

private:
    TestPoint near(double x, double y) { return {x + between(-1, 1), y + between(-1, 1)}; }

    OdDbCurvePtr anywhere(Kind kind)
    {
        switch (kind) {
        case kLine:
            return makeLine({-10, 0}, {10, 0});
        case kRay:
            return makeRay({-10, 0}, {10, 0});
        case kXline:
            return makeXline({50, 0}, {60, 0});
        case kArc:
            return makeArc({0, 0}, between(6, 12), between(-1, 0), between(3, 4));
        case kCircle:
            return makeCircle({0, 0}, between(6, 12));
        case kEllipse:
            return makeEllipse({0, 0}, between(10, 15), between(5, 9));
        case kEllipticalArc:
            return makeEllipse({0, 0}, between(10, 15), between(5, 9), between(-1, 0), between(3, 4));
        case kSpline:
            return makeSpline({near(-14, 0), near(-7, 0), near(0, 0), near(7, 0), near(14, 0)});
        case kClosedSpline:
            return makeSpline({near(-12, 0), near(0, 8), near(12, 0), near(0, -8)}, kClosedCurve);
        // Covers kRational, whose unequal weights are what set it apart from kSpline.
        default:
            return makeControlSpline(3, {near(-14, 0), near(-5, 3), near(0, 0), near(5, 3), near(14, 0)},
                                     {1, between(0.5, 2), 1, between(0.5, 2), 1});
        }
    }

    std::mt19937 m_random;
};

/// Each test takes one round of the second curve's kind against every kind of the first, so that the rounds spread
/// over the slices of the suite: seed = (round * kinds + second kind) * kinds + first kind.
class RandomSplineFillets : public SplineFillets, public testing::WithParamInterface<int> {};

constexpr int kRounds = 3;

TEST_P(RandomSplineFillets, CrossingPairsGetATangentArcOnThePickedSideAndUndoInOneStep)
{
    // With ten kinds, parameter 27 runs seeds 270 to 279: round 2, the second kind 7 (kSpline) and
    // each first kind in turn. The loop stops at the first failure, so the trace names the seed to
    // look at.
    for (int seed = GetParam() * kKinds; seed < (GetParam() + 1) * kKinds && !HasFailure(); ++seed) {
        const Kind kinds[] = {Kind(seed % kKinds), Kind(seed / kKinds % kKinds)};
        // Leaves out pairs made only of lines, rays, arcs and circles.
        if (std::max(kinds[0], kinds[1]) < kEllipse)
            continue;
        SCOPED_TRACE(Message() << "seed " << seed);
        RandomFigures random(seed);
        const OdGeMatrix3d placement = random.placement();
        // Lengths and tolerance grow with the random scale, so a figure is judged equally strictly
        // at every size.
        const double unit = placement.scale(), radius = random.between(0.1, 0.5) * unit, tolerance = 1e-7 * unit;
        const OdGePoint3d corner = placement.getCsOrigin();

        clear();
        OdDbCurvePtr originals[2];
        OdDbObjectId ids[2];
        OdGePoint3d picks[2];
        OdGeVector3d towardsPick[2];
        for (const int i : {0, 1}) {
            // The first curve keeps the placement's direction, since i is 0, and the second is
            // turned by 1 to 2.1 radians either way. Whichever sides are picked, the angle between
            // them is thus at least about one radian.
            const OdGeMatrix3d turned =
                placement * OdGeMatrix3d::rotation(i * random.sign() * random.between(1, 2.1), OdGeVector3d::kZAxis);
            originals[i] = random.curve(kinds[i]);
            originals[i]->transformBy(turned);
            // The axis carries the placement's scale, so the factors 1.5 to 2.5 below count in
            // units of the figure. Between straight sides one radian apart, radius 0.5 touches 0.5
            // / tan(0.5), or about 0.92, from the corner, so the picks stay on the kept parts.
            towardsPick[i] = turned.getCsXAxis() * random.sign();
            picks[i] = closestOn(originals[i], corner + towardsPick[i] * random.between(1.5, 2.5));
            // The drawing gets a copy, because the fillet trims it and the checks below need the
            // untrimmed curve.
            ids[i] = drawing.add(OdDbCurvePtr(originals[i]->clone()));
        }
        zoomTo(corner - OdGeVector3d(5, 5, 0) * unit, corner + OdGeVector3d(5, 5, 0) * unit);
        fillet(radius, picks[0], picks[1]);

        ASSERT_EQ(drawing.entities().size(), 3u) << history().substr(history().rfind("FILLET"));
        const OdGeCircArc3d arc = OdDbArcPtr(drawing.entities().back())->geometry();
        EXPECT_NEAR(arc.radius(), radius, tolerance);
        EXPECT_LT(arc.sweep(), kPi);
        // Rules out an arc made at some other crossing of the same two curves.
        EXPECT_LT(arc.center().distanceTo(corner), 2 * unit);
        for (const int i : {0, 1}) {
            // This is the test of tangency: the point of the untrimmed curve closest to the centre
            // must be an end of the arc, which lies exactly one radius away. If the arc cut
            // through the curve, some other point would be closer.
            const OdGePoint3d contact = closestOn(originals[i], arc.center());
            EXPECT_THAT(contact, AnyOf(IsNear(arc.startPoint(), tolerance), IsNear(arc.endPoint(), tolerance)));
            EXPECT_GT((contact - corner).dotProduct(towardsPick[i]), 0);
            EXPECT_THAT(ids[i], PassesThrough({contact, picks[i]}, tolerance));
            // An open curve loses its part up to the corner, but a closed one stays whole and
            // still runs through it.
            if (!originals[i]->isClosed()) {
                EXPECT_THAT(ids[i], Not(PassesThrough({corner}, tolerance)));
            }
        }
        type("U");
        EXPECT_EQ(drawing.snapshot(), *before);
    }
}

// Three rounds of ten second kinds make 30 tests of ten seeds each, so the seeds run from 0 to
// 299.
INSTANTIATE_TEST_SUITE_P(Rounds, RandomSplineFillets, testing::Range(0, kRounds* kKinds));

} // namespace
