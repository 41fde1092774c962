/*
 * Checks offsets from both sides: each point of a result lies at the asked distance from the
 * source, and points that belong to the offset are present in it. Fixed ellipses, circles and
 * squares then pin down trimming, rounding and vanishing.
 */
#include "RandomFigures.h"

using Offset = RandomFigures;

TEST_F(Offset, KeepsItsDistanceAndLeavesNothingOut)
{
    for (int i = 0; i < 140; ++i) {
        SCOPED_TRACE(i);
        const OdGeMatrix3d place = motion(i % 3 ? 0 : 1e6);
        const auto figure = curve(i)->transformed(place);
        const OdGeVector3d normal = place * kUp;
        const double distance = number(0.05, 0.95) * (i % 2 ? 1 : -1);
        const auto pieces = figure->offset(distance, normal);
        for (const auto& piece : pieces) {
            for (const OdGePoint3d& sample : densely(*piece, 40))
                ASSERT_NEAR(figure->distanceTo(sample), std::abs(distance), 2e-7);
        }

        const double t = paramOn(*figure);
        const OdGePoint3d beside = figure->evalPoint(t) + figure->tangentAt(t).crossProduct(normal) * distance;
        // A point set off sideways from t can come nearer to another part of the curve, and is
        // then rightly trimmed away. Only one that keeps its full distance must appear in a piece.
        if (figure->distanceTo(beside) > std::abs(distance) - 1e-8) {
            EXPECT_TRUE(std::ranges::any_of(pieces, [&](const auto& piece) { return piece->isOn(beside, 2e-7); }));
        }
    }
}

TEST_F(Offset, OfAnEllipseIsOneClosedCurveUntilNothingIsLeft)
{
    const OdGeEllipArc3d ellipse({}, {1, 0, 0}, {0, 1, 0}, 10, 3);
    // The tightest radius of this ellipse is 3 * 3 / 10 = 0.9, so going further inward folds the
    // plain offset over itself and the folds must be trimmed.
    for (double distance : {50.0, 1.0, -0.5, -0.9, -0.91, -1.0, -2.0, -2.99}) {
        const auto pieces = ellipse.offset(distance, kUp);
        ASSERT_EQ(pieces.size(), 1u) << distance;
        EXPECT_TRUE(pieces[0]->isClosed());
        EXPECT_NEAR(pieces[0]->getGeomExtents().maxPoint().y, 3 + distance, 1e-7);
    }
    EXPECT_TRUE(ellipse.offset(-3.01, kUp).empty());
    EXPECT_TRUE(OdGeCircArc3d().offset(-1, kUp).empty());
}

TEST_F(Offset, RoundsOuterCornersAndTrimsInnerOnes)
{
    const OdGeNurbCurve3d square(1, OdGeKnotVector(), {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {}, true);
    // Outward, four sides of 4 gain four quarter circles of radius 1, so 16 + 2 pi; inward, a
    // square of side 2 is left, so 8.
    for (const auto& [distance, length] : {std::pair(1.0, 16 + kTwoPi), std::pair(-1.0, 8.0)}) {
        const auto pieces = square.offset(distance, kUp);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_NEAR(pieces[0]->length(), length, 1e-7);
    }
}
