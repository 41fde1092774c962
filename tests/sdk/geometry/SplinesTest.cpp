/*
 * Builds NURBS curves from random and hand-picked data and checks their fits, ends, joins and
 * crossings. The loop counter fixes the shape of the data through remainders, the fixture fills in
 * coordinates, and SCOPED_TRACE names the failing round. Bad input comes back as an error code
 * from `set` and `interpolate`, but as a thrown OdError from `joinWith`.
 */
#include "RandomFigures.h"

using Splines = RandomFigures;

TEST_F(Splines, PassThroughTheirFitPointsAlongTheirTangents)
{
    for (int i = 0; i < 90; ++i) {
        SCOPED_TRACE(i);
        // The periods 7, 2, 3 and 5 share no factor, so the settings keep meeting in new
        // combinations: round 10 fits five points periodically, without an end tangent, under
        // parameterization 1.
        const OdGeFitData fit{points(2 + i % 7), direction(), i % 2 ? direction() : OdGeVector3d(),
                              OdGe::KnotParameterization(i % 3), i % 5 == 0};
        OdGeNurbCurve3d spline;
        ASSERT_EQ(spline.interpolate(fit), eOk);
        for (int k = 0; k < fit.points.size(); ++k)
            EXPECT_CLOSE(spline.toFitData().points[k], fit.points[k], 1e-11);

        const OdGeCurvePoint start = spline.evaluate(0), end = spline.evaluate(spline.interval().upperBound());
        EXPECT_EQ(spline.isClosed(), fit.periodic);
        if (fit.periodic) {
            EXPECT_CLOSE(start.first, end.first, 1e-10);
            EXPECT_CLOSE(start.second, end.second, 1e-10);
        } else {
            EXPECT_CLOSE(start.first.normal(), fit.startTangent, 1e-10);
            // Without an end tangent the curve has to end with no second derivative, which is what
            // the default vector in the fit data stands for here.
            EXPECT_CLOSE(i % 2 ? end.first.normal() : end.second, fit.endTangent, 1e-10);
        }
    }
    EXPECT_EQ(OdGeNurbCurve3d().interpolate({.points = {{1, 1, 0}, {1, 1, 0}}}), eInvalidInput);
    EXPECT_EQ(OdGeNurbCurve3d().interpolate({.points = {{1, 1, 0}, {NAN, 1, 0}}}), eInvalidInput);
}

TEST_F(Splines, RefuseUnusableData)
{
    struct Data {
        int degree;
        OdGeDoubleArray knots;
        OdGeDoubleArray weights = {};
    };
    // Set against three poles: degree 0 has its matching four knots, degree 3 lacks a pole, and
    // four knots stand where degree 2 needs 3 + 2 + 1 = 6. Later rows hold an empty interval, a
    // falling knot, a NaN, a zero weight and a missing weight.
    const Data cases[] = {{0, {0, 1, 2, 3}},
                          {3, {}},
                          {1 << 30, {}},
                          {2, {0, 0, 1, 1}},
                          {2, {0, 0, 0, 0, 0, 0}},
                          {2, {0, 0, 2, 1, 3, 3}},
                          {2, {0, 0, 0, NAN, 1, 1}},
                          {2, {}, {1, 0, 1}},
                          {2, {}, {1, 1}}};
    OdGeNurbCurve3d spline;
    for (const Data& data : cases)
        EXPECT_EQ(spline.set(data.degree, data.knots, points(3), data.weights), eInvalidInput);
    EXPECT_EQ(spline.set(1, OdGeKnotVector(), {{0, 0, 0}, {INFINITY, 0, 0}}), eInvalidInput);
    // The refusals all hit one object, which must still end where a default spline does.
    EXPECT_EQ(spline.endPoint(), OdGePoint3d(1, 0, 0));
}

TEST_F(Splines, OddButAcceptedDataGivesNumbersOrAnError)
{
    for (int i = 0; i < 160; ++i) {
        SCOPED_TRACE(i);
        const int degree = 1 + i % 4, count = degree + 1 + i % 5;
        OdGeDoubleArray knots{0};
        // Steps are 0 or 1, so knots often repeat. Round 7 has degree 4 and 7 poles, and stops at
        // 7 + 4 + 1 = 12 knots.
        while (knots.size() <= count + degree)
            knots.append(knots.last() + std::floor(number(0, 1.8)));
        OdGePoint3dArray poles{point()};
        while (poles.size() < count)
            poles.append(number(0, 1) < 0.4 ? poles.last() : point());
        OdGeNurbCurve3d spline;
        if (spline.set(degree, knots, poles) != eOk)
            continue;

        EXPECT_TRUE(std::isfinite(spline.length()));
        EXPECT_TRUE(spline.closestPointTo(point()).isFinite());
        EXPECT_TRUE(spline.tangentAt(spline.interval().lowerBound()).isFinite());
        const OdGeLine3d line{point(), point()};
        for (const auto& hit : spline.intersectWith(line))
            EXPECT_TRUE(line.isOn(hit.point, 1e-9));
        const double t = paramOn(spline);
        EXPECT_CLOSE(spline.subCurve(spline.interval().lowerBound(), t)->startPoint(), spline.startPoint(), 1e-9);
        for (const auto& piece : spline.offset(1, kUp))
            EXPECT_TRUE(std::isfinite(piece->length()));
    }
}

TEST_F(Splines, CloseSmoothlyAndJoinAcrossDegrees)
{
    OdGeNurbCurve3d spline(3, OdGeKnotVector(), points(5));
    const OdGeLineSeg3d tail(spline.endPoint(), point());
    EXPECT_NEAR(OdGeNurbCurve3d(spline).joinWith(tail.toNurbs()).length(), spline.length() + tail.length(), 1e-9);
    EXPECT_THROW(spline.joinWith(OdGeNurbCurve3d()), OdError);

    // Six knots bound five spans, one for each pole; an open cubic of five poles would take nine.
    const OdGeNurbCurve3d ofOnePeriod(3, OdGeDoubleArray{0, 1, 3, 4, 7, 8}, spline.controlPoints(), {}, true);
    for (const OdGeNurbCurve3d& closed : {spline.makeClosed(), ofOnePeriod}) {
        EXPECT_TRUE(closed.isPeriodic());
        EXPECT_CLOSE(closed.evaluate(0).second, closed.evaluate(closed.interval().upperBound()).second, 1e-10);
    }
}

TEST_F(Splines, FindWhereTheyCrossThemselves)
{
    const OdGeNurbCurve3d loop(3, OdGeKnotVector(), {{-1, 0, 0}, {3, 2, 0}, {-3, 2, 0}, {1, 0, 0}});
    ASSERT_EQ(loop.selfIntersections().size(), 1u);
    // The poles mirror each other across x = 0, so the crossing must lie there.
    EXPECT_NEAR(loop.selfIntersections()[0].point.x, 0, 1e-10);

    const OdGeNurbCurve3d eight(3, OdGeKnotVector(), {{0, 0, 0}, {4, 3, 0}, {4, 0, 0}, {0, 3, 0}}, {}, true);
    EXPECT_EQ(eight.selfIntersections().size(), 1u);
    // A circle's end meets its start, which must not count as a crossing.
    EXPECT_TRUE(OdGeCircArc3d().toNurbs().selfIntersections().empty());
}
