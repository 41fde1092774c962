#include "dimensions/LuDimensionCalculator.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGePlane.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/RandomRounds.h"

#include <array>
#include <random>

namespace {

using namespace testing;
using Calculator = CLuDimensionCalculator;

const OdGeVector3d kUp = OdGeVector3d::kZAxis;

OdGePoint3d at(double degrees, double radius, const OdGePoint3d& center = {})
{
    return center + OdGeVector3d(radius, 0, 0).rotateBy(degrees * kPi / 180, kUp);
}

double degreesOf(const OdGeVector3d& vector)
{
    return OdGeVector3d::kXAxis.angleTo(vector, kUp) * 180 / kPi;
}

OdGePoint3d aligned(const TestPoint& p1, const TestPoint& p2, const TestPoint& p3, const TestPoint& p4,
                    const TestPoint& p5)
{
    OdGePoint3d out;
    EXPECT_TRUE(Calculator::calcAlignedDimLinePoint(p1, p2, p3, p4, p5, kUp, out));
    return out;
}

OdGePoint3d rotated(const TestPoint& p1, const TestPoint& p2, const TestPoint& p3, const TestPoint& p4,
                    const TestPoint& p5, double rotation = 0)
{
    OdGePoint3d out;
    EXPECT_TRUE(Calculator::calcRotatedDimLinePoint(OdGePlane::kXYPlane, p1, p2, p3, p4, p5, rotation, 0.7, out));
    return out;
}

TEST(AlignedDimensionLine, KeepsItsSideAndDistanceFromTheSecondPoint)
{
    EXPECT_THAT(aligned({0, 0}, {10, 0}, {10, 5}, {0, 0}, {0, 10}), IsNear({-5, 10}));
    EXPECT_THAT(aligned({0, 0}, {10, 0}, {10, -5}, {0, 0}, {0, 10}), IsNear({5, 10}));
    EXPECT_THAT(aligned({0, 0}, {10, 0}, {10, 5}, {3, 3}, {3, 3}), IsNear({3, 3}));
}

TEST(AlignedDimensionLine, MovesAndTurnsWithTheMeasuredPoints)
{
    std::mt19937 generator(25);
    const auto random = [&](double low, double high) { return std::uniform_real_distribution(low, high)(generator); };
    for (int round = 0; round < randomRounds(200); ++round) {
        const OdGePoint3d p1(random(-50, 50), random(-50, 50), 0);
        const OdGePoint3d p2 = p1 + OdGeVector3d(random(1, 50), 0, 0).rotateBy(random(-kPi, kPi), kUp);
        const OdGePoint3d p3 = p2 + OdGeVector3d(p2 - p1).rotateBy(random(0.1, 3), kUp).normal() * random(1, 20);
        const OdGeMatrix3d motion = OdGeMatrix3d::translation({random(-50, 50), random(-50, 50), 0}) *
                                    OdGeMatrix3d::rotation(random(-kPi, kPi), kUp);
        OdGePoint3d out;
        Calculator::calcAlignedDimLinePoint(p1, p2, p3, motion * p1, motion * p2, kUp, out);
        // As far off the second point as before, across the line on the same side.
        const OdGeVector3d across = OdGeVector3d(p2 - p1).rotateBy(kHalfPi, kUp).normal();
        const OdGeVector3d newAcross = OdGeVector3d(across).transformBy(motion);
        EXPECT_NEAR(out.distanceTo(motion * p2), p3.distanceTo(p2), 1e-9) << round;
        EXPECT_NEAR(std::abs((out - motion * p2).dotProduct(newAcross)), p3.distanceTo(p2), 1e-9) << round;
        EXPECT_GT((out - motion * p2).dotProduct(newAcross) * (p3 - p2).dotProduct(across), 0) << round;
    }
}

TEST(RotatedDimensionLine, KeepsItsOffsetAndPlaceAlongTheLine)
{
    // Along the line the points and the dimension-line point move together.
    EXPECT_THAT(rotated({0, 0}, {10, 0}, {5, 8}, {4, 0}, {14, 0}), IsNear({9, 8}));
    // A measured length of nothing keeps the absolute place along the line.
    EXPECT_THAT(rotated({0, 0}, {0, 0}, {3, 8}, {4, 0}, {4, 0}), IsNear({7, 8}));
    // Below the points it stays below them.
    EXPECT_THAT(rotated({0, 0}, {10, 2}, {5, -6}, {0, 0}, {10, 4}), IsNear({5, -6}));
}

TEST(RotatedDimensionLine, StaysBetweenThePointsWhileTheyAreFarEnoughApart)
{
    // A vertical dimension whose line ran between its points, 5 from the nearer.
    const double vertical = kHalfPi;
    EXPECT_THAT(rotated({0, -5}, {0, 15}, {0, 0, 0}, {0, -5}, {0, 25}, 0), IsNear({0, 0}));
    // Points closer than twice that distance push the line beyond the higher one.
    EXPECT_THAT(rotated({0, -5}, {0, 15}, {0, 0}, {0, -5}, {0, 2}), IsNear({0, 7}));
    // Turned a quarter, the same holds across.
    EXPECT_THAT(rotated({5, 0}, {-15, 0}, {0, 0}, {5, 0}, {1, 0}, vertical), IsNear({-4, 0}));
}

struct RotatedCase {
    const char* story;
    TestPoint p1, p2, p3;
    TestPoint p4, p5;
    TestPoint expected;
};

TEST(RotatedDimensionLine, KeepsItsSideOfThePointsAndItsPlaceAlongTheLength)
{
    for (const auto& [story, p1, p2, p3, p4, p5, expected] : std::vector<RotatedCase>{
             // 1 above the higher point, it stays 1 above it when the points spread apart across the line.
             {"above both, spread", {0, 0}, {10, 2}, {5, 3}, {0, 0}, {10, 4}, {5, 5}},
             // Half a unit above the first point and far above the second: nothing moved, nothing changes.
             {"just above the first", {0, 0}, {10, -4}, {5, 0.5}, {0, 0}, {10, -4}, {5, 0.5}},
             // Between the points, 2 from the first: they are still more than twice that apart.
             {"between, apart", {0, 0}, {10, 10}, {5, 2}, {0, 0}, {10, 5}, {5, 2}},
             {"between, nearly level", {0, 0}, {10, 0.8}, {5, 0.2}, {0, 0}, {10, 0.8}, {5, 0.2}},
             // Above both, 3 over the second: the second drops past the first by more than twice that, or the first
             // climbs past the second by as much, and the line comes between them, 3 from the first.
             {"second dropped past", {0, 0}, {10, 2}, {5, 5}, {0, 0}, {10, -7}, {5, -3}},
             {"first climbed past", {0, 0}, {10, 2}, {5, 5}, {0, 9}, {10, 0}, {5, 6}},
             // Below both, 2 under the first: the second drops below the first, by less than twice that, and the
             // line stays 2 under the lower one.
             {"below both, second dropped a little", {0, 0}, {10, 10}, {5, -2}, {0, 1}, {10, -3}, {5, -5}},
             // Above both, 1 over the first: the second climbs above where the first was, by less than twice that,
             // and the line stays 1 over the higher one.
             {"above both, second climbed a little", {0, 0}, {10, -4}, {5, 1}, {0, -1}, {10, 1.5}, {5, 2.5}},
             // A twentieth of the length from the first extension line, and a fifth of it before it.
             {"near the first end", {0, 0}, {10, 0}, {0.5, 5}, {0, 0}, {20, 0}, {1, 5}},
             {"before the first end", {0, 0}, {10, 0}, {-2, 5}, {0, 0}, {20, 0}, {-4, 5}},
         }) {
        EXPECT_THAT(rotated(p1, p2, p3, p4, p5), IsNear(expected)) << story;
    }
}

TEST(RotatedDimensionLine, RunningBetweenThePointsKeepsItsDistanceFromTheNearerOne)
{
    // A horizontal dimension of two points at different heights, its line 2 below the second and 8 above the first.
    // Stretched by one to the right, or moved up by 5, the points keep the line where it ran between them.
    EXPECT_THAT(rotated({0, 0}, {10, 10}, {5, 8}, {0, 0}, {11, 10}), IsNear({5.5, 8}));
    EXPECT_THAT(rotated({0, 0}, {10, 10}, {5, 8}, {0, 5}, {10, 15}), IsNear({5, 13}));
    // Nearer the first point it already does.
    EXPECT_THAT(rotated({0, 0}, {10, 10}, {5, 2}, {0, 0}, {11, 10}), IsNear({5.5, 2}));
}

TEST(RotatedDimensionLine, RunningBetweenThePointsKeepsItsDistanceFromTheNearerOneBelowTheOther)
{
    // The second point lies below the first, and the line 2 above it: stretched or moved down by 5, the line stays 2
    // above the second point.
    EXPECT_THAT(rotated({0, 10}, {10, 0}, {5, 2}, {0, 10}, {11, 0}), IsNear({5.5, 2}));
    EXPECT_THAT(rotated({0, 10}, {10, 0}, {5, 2}, {0, 5}, {10, -5}), IsNear({5, -3}));
    // Turned a quarter, the second point lies beyond the first across the line, the line 2 short of it.
    EXPECT_THAT(rotated({0, 0}, {10, 10}, {8, 5}, {0, 0}, {10, 11}, kHalfPi), IsNear({8, 5.5}));
}

TEST(ThreePointAngle, KeepsItsRadiusAndGoesIntoTheSameSector)
{
    OdGePoint3d out;
    // An arc point at 45 degrees between legs at 0 and 90; the legs turn to 90 and 180.
    Calculator::calc3PointDimLinePoint({0, 0, 0}, at(0, 10), at(90, 10), {5, 5, 0}, at(90, 10, {5, 5, 0}),
                                       at(180, 10, {5, 5, 0}), at(45, 4), out, kUp, false);
    EXPECT_NEAR(out.distanceTo({5, 5, 0}), 4, 1e-9);
    EXPECT_NEAR(degreesOf(out - OdGePoint3d(5, 5, 0)), 120, 1e-9);

    // The larger sector stays the larger one when the flag asks.
    Calculator::calc3PointDimLinePoint({0, 0, 0}, at(0, 10), at(90, 10), {0, 0, 0}, at(0, 10), at(90, 10), at(200, 4),
                                       out, kUp, true);
    EXPECT_NEAR(degreesOf(out.asVector()), 90 + 270.0 / 3, 1e-9);
    // With the legs given the other way round, the smaller sector stays the smaller one.
    Calculator::calc3PointDimLinePoint({0, 0, 0}, at(90, 10), at(0, 10), {0, 0, 0}, at(90, 10), at(0, 10), at(45, 4),
                                       out, kUp, true);
    EXPECT_NEAR(degreesOf(out.asVector()), 30, 1e-9);

    // A new leg of no length sweeps back by a third of a half turn.
    Calculator::calc3PointDimLinePoint({0, 0, 0}, at(0, 10), at(90, 10), {0, 0, 0}, at(30, 10), {0, 0, 0}, at(0, 4),
                                       out, kUp, false);
    EXPECT_NEAR(degreesOf(out.asVector()), 330, 1e-9);
    EXPECT_NEAR(out.distanceTo({0, 0, 0}), 4, 1e-9);
}

struct TwoLines {
    OdGePoint3d arc;
    OdGePoint3d text;
};

/// Lines along 0 and 60 degrees through the origin, turned to 0 and 90 degrees about (10, 0).
TwoLines turnedLines(const OdGePoint3d& arc, const OdGePoint3d& text)
{
    TwoLines out;
    Calculator::calc2LineAngularDimLinePoint({0, 0, 0}, at(0, 10), {0, 0, 0}, at(60, 10), {10, 0, 0}, {20, 0, 0},
                                             {10, 0, 0}, {10, 10, 0}, arc, text, out.arc, out.text, kUp);
    return out;
}

TEST(TwoLineAngle, KeepsTheSectorOfTheArcAndTheTextsPlaceToIt)
{
    const OdGePoint3d center(10, 0, 0);
    const TwoLines inside = turnedLines(at(20, 6), at(40, 6));
    EXPECT_NEAR(inside.arc.distanceTo(center), 6, 1e-9);
    EXPECT_NEAR(degreesOf(inside.arc - center), 30, 1e-9);
    EXPECT_NEAR(degreesOf(inside.text - center), 45, 1e-9);

    EXPECT_NEAR(degreesOf(turnedLines(at(20, 6), at(70, 6)).text - center), 100, 1e-9);
    EXPECT_NEAR(degreesOf(turnedLines(at(20, 6), at(350, 6)).text - center), 350, 1e-9);
    // Outside, the text keeps to the ray it is nearer, whichever way round: 110 degrees past the last, 110 before the
    // first.
    EXPECT_NEAR(degreesOf(turnedLines(at(20, 6), at(170, 6)).text - center), 200, 1e-9);
    EXPECT_NEAR(degreesOf(turnedLines(at(20, 6), at(250, 6)).text - center), 250, 1e-9);

    // The opposite sector, between the lines' backward rays.
    const TwoLines opposite = turnedLines(at(210, 6), at(210, 6));
    EXPECT_NEAR(degreesOf(opposite.arc - center), 180 + 30, 1e-9);
}

TEST(TwoLineAngle, KeepsAnAngleBelowAHalfTurnBelowIt)
{
    // Lines along 0 and 80 degrees, the arc inside; the second line turns to 200 degrees, which would open the sector
    // to 200 degrees: the dimension takes the 160 degrees on the other side of the first line instead.
    TwoLines out;
    Calculator::calc2LineAngularDimLinePoint({0, 0, 0}, at(0, 10), {0, 0, 0}, at(80, 10), {0, 0, 0}, at(0, 10),
                                             {0, 0, 0}, at(200, 10), at(40, 6), at(40, 6), out.arc, out.text, kUp);
    EXPECT_NEAR(out.arc.distanceTo({0, 0, 0}), 6, 1e-9);
    EXPECT_NEAR(degreesOf(out.arc.asVector()), 200 + 160.0 / 3, 1e-9);
    EXPECT_NEAR(degreesOf(out.text.asVector()), 280, 1e-9);
}

TEST(TwoLineAngle, TakesTheSectorOnEitherSideOfTheFirstLine)
{
    // Beyond the second line, the arc lies in the sector between it and the first line's backward ray; below the
    // first line, between the second line's backward ray and the first line.
    const OdGePoint3d center(10, 0, 0);
    struct Case {
        double arc;
        double newArc;
        double newText;
    };
    for (const auto& [arc, newArc, newText] : std::vector<Case>{{100, 120, 135}, {300, 300, 315}}) {
        const TwoLines out = turnedLines(at(arc, 6), at(arc, 6));
        EXPECT_NEAR(out.arc.distanceTo(center), 6, 1e-9) << arc;
        EXPECT_NEAR(degreesOf(out.arc - center), newArc, 1e-9) << arc;
        EXPECT_NEAR(degreesOf(out.text - center), newText, 1e-9) << arc;
    }
}

TEST(TwoLineAngle, FindsTheVertexOfLinesDrawnFromAwayFromIt)
{
    // The lines of the first test, each starting 3 out from where they cross.
    TwoLines out;
    Calculator::calc2LineAngularDimLinePoint(at(0, 3), at(0, 10), at(60, 3), at(60, 10), {13, 0, 0}, {20, 0, 0},
                                             {10, 3, 0}, {10, 10, 0}, at(20, 6), at(40, 6), out.arc, out.text, kUp);
    const OdGePoint3d center(10, 0, 0);
    EXPECT_NEAR(out.arc.distanceTo(center), 6, 1e-9);
    EXPECT_NEAR(degreesOf(out.arc - center), 30, 1e-9);
    EXPECT_NEAR(degreesOf(out.text - center), 45, 1e-9);
}

TEST(TwoLineAngle, StaysBetweenTheRaysThatBoundItWhenALineTurns)
{
    // Lines along 0 and 250 degrees; the arc at 80 degrees measures the 110 degrees between the second line's ray at
    // 70 and the first line's ray at 180. The second line turns by 30 degrees about the vertex: its ray comes to 100,
    // and the dimension measures the 80 degrees left between it and the first line's ray.
    const OdGePoint3d vertex(0, 0, 0);
    TwoLines out;
    Calculator::calc2LineAngularDimLinePoint(vertex, at(0, 10), vertex, at(250, 10), vertex, at(0, 10), vertex,
                                             at(280, 10), at(80, 6), at(80, 6), out.arc, out.text, kUp);
    EXPECT_NEAR(out.arc.distanceTo(vertex), 6, 1e-9);
    const double arcAt = degreesOf(out.arc.asVector());
    EXPECT_TRUE(arcAt > 100 && arcAt < 180) << arcAt;

    const OdDb2LineAngularDimensionPtr angle = OdDb2LineAngularDimension::createObject();
    angle->setXLine1Start(vertex);
    angle->setXLine1End(at(0, 10));
    angle->setXLine2Start(vertex);
    angle->setXLine2End(at(250, 10));
    angle->setArcPoint(at(80, 6));
    EXPECT_NEAR(angle->measurement(), 110 * kPi / 180, 1e-9);
    angle->setXLine2End(at(280, 10));
    angle->setArcPoint(out.arc);
    EXPECT_NEAR(angle->measurement(), 80 * kPi / 180, 1e-9);
}

TEST(TwoLineAngle, KeepsEachOfTheFourAnglesBetweenItsRaysWhileALineTurnsAndBothMove)
{
    // The four rays counter-clockwise from the first line's direction: along it, along the second line, and their
    // backward rays. The arc point sits in the angle after one of them; the second line turns about the vertex and the
    // whole figure moves, and the arc must come to a third of the way across the same angle between the same rays.
    std::mt19937 generator(63);
    const auto random = [&](double low, double high) { return std::uniform_real_distribution(low, high)(generator); };
    for (int round = 0; round < randomRounds(400); ++round) {
        const OdGePoint3d vertex(random(-50, 50), random(-50, 50), 0);
        const double firstAt = random(-kPi, kPi);
        const double between = random(40, 140) * kPi / 180;
        const double turn = random(-25, 25) * kPi / 180;
        const OdGeVector3d along = OdGeVector3d(OdGeVector3d::kXAxis).rotateBy(firstAt, kUp);
        const OdGeVector3d across = OdGeVector3d(along).rotateBy(between, kUp);
        const OdGeVector3d turnedAcross = OdGeVector3d(across).rotateBy(turn, kUp);
        // Lines drawn either way, from either side of the vertex.
        const auto line = [&](const OdGeVector3d& direction, const double from, const double to) {
            return std::pair{vertex + direction * from, vertex + direction * to};
        };
        const double from1 = random(-20, 20);
        const double to1 = from1 + (random(0, 1) < 0.5 ? -1 : 1) * random(5, 30);
        const double from2 = random(-20, 20);
        const double to2 = from2 + (random(0, 1) < 0.5 ? -1 : 1) * random(5, 30);
        const auto [start1, end1] = line(along, from1, to1);
        const auto [start2, end2] = line(across, from2, to2);
        const auto [newStart1, newEnd1] = line(along, from1, to1);
        const auto [newStart2, newEnd2] = line(turnedAcross, from2, to2);

        const int angle = std::uniform_int_distribution(0, 3)(generator);
        const std::array<OdGeVector3d, 4> rays{along, across, -along, -across};
        const std::array<OdGeVector3d, 4> newRays{along, turnedAcross, -along, -turnedAcross};
        const OdGeVector3d firstRay = rays[angle];
        const double sweep = firstRay.angleTo(rays[(angle + 1) % 4], kUp);
        const double radius = random(1, 20);
        const OdGePoint3d arc = vertex + OdGeVector3d(firstRay).rotateBy(sweep * random(0.1, 0.9), kUp) * radius;

        const OdGeMatrix3d motion = OdGeMatrix3d::translation({random(-50, 50), random(-50, 50), 0}) *
                                    OdGeMatrix3d::rotation(random(-kPi, kPi), kUp);
        TwoLines out;
        Calculator::calc2LineAngularDimLinePoint(start1, end1, start2, end2, motion * newStart1, motion * newEnd1,
                                                 motion * newStart2, motion * newEnd2, arc, arc, out.arc, out.text,
                                                 kUp);

        const OdGeVector3d newFirst = motion * newRays[angle];
        const double newSweep = newFirst.angleTo(motion * newRays[(angle + 1) % 4], kUp);
        const OdGePoint3d newVertex = motion * vertex;
        EXPECT_THAT(out.arc, IsNear(newVertex + OdGeVector3d(newFirst).rotateBy(newSweep / 3, kUp) * radius, 1e-7))
            << round << ": angle " << angle;
        EXPECT_THAT(out.text, IsNear(newVertex + OdGeVector3d(newFirst).rotateBy(newSweep / 2, kUp) * radius, 1e-7))
            << round << ": angle " << angle;
    }
}

TEST(TwoLineAngle, ChoosesRaysByTheFirstLinesQuadrantWhenTheOldLinesWereParallel)
{
    // Parallel lines along 0 degrees, whose ends meet at (5, 12.5), form no angle: the quarter of the first line in
    // which the arc lies decides which line is reversed and which comes first. They then become lines along 0 and 60
    // degrees through the origin.
    const OdGePoint3d vertex(5, 12.5, 0);
    struct Case {
        double arc;
        double newArc;
    };
    for (const auto& [arc, newArc] : std::vector<Case>{{20, 80}, {100, 100}, {200, 260}, {300, 280}}) {
        TwoLines out;
        Calculator::calc2LineAngularDimLinePoint({0, 0, 0}, {10, 0, 0}, {2, 5, 0}, {8, 5, 0}, {0, 0, 0}, at(0, 10),
                                                 {0, 0, 0}, at(60, 10), at(arc, 6, vertex), at(arc, 6, vertex), out.arc,
                                                 out.text, kUp);
        EXPECT_THAT(out.arc, IsNear(at(newArc, 6))) << arc;
    }
}

TEST(TwoLineAngle, FallsBackForParallelAndEmptyLines)
{
    TwoLines out;
    Calculator::calc2LineAngularDimLinePoint({0, 0, 0}, at(0, 10), {0, 0, 0}, at(60, 10), {0, 0, 0}, {10, 0, 0},
                                             {0, 5, 0}, {10, 5, 0}, at(20, 6), at(40, 6), out.arc, out.text, kUp);
    EXPECT_THAT(out.arc, IsNear(out.text));
    EXPECT_EQ(out.arc.distanceTo(out.text), 0);

    Calculator::calc2LineAngularDimLinePoint({0, 0, 0}, at(0, 10), {0, 0, 0}, at(60, 10), {3, 3, 0}, {3, 3, 0},
                                             {0, 0, 0}, {0, 10, 0}, at(20, 6), at(40, 6), out.arc, out.text, kUp);
    EXPECT_THAT(out.arc, IsNear(at(20, 6)));
    EXPECT_THAT(out.text, IsNear(at(40, 6)));
}

TEST(UcsAngle, IsMinusTheTurnOfItsXAxis)
{
    const OdGeMatrix3d turned = OdGeMatrix3d::rotation(kPi / 6, kUp);
    EXPECT_NEAR(Calculator::calcUcsXAngle(turned), -kPi / 6, 1e-12);
    EXPECT_NEAR(Calculator::calcUcsXAngle(OdGeMatrix3d::kIdentity), 0, 1e-12);
}

} // namespace
