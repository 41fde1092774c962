/*
 * Checks how Profile2DBoundary finds the closed face round a picked point, and the outline of a
 * whole drawing, among lines and circles. A test fills a builder, through addTo or by hand for the
 * grid, asks for a boundary, and then checks the result code along with areas, contour counts or
 * source numbers. Expected areas come from plain geometry, save in the random test, where
 * GeosFaces works them out from the same Figure. Two tests repeat their work a million units from
 * the origin, where doubles are coarser.
 */
#include "support/sdk/GeosFaces.h"

#include "sdk/profiles/AECGeProfile2DBoundary.h"

#include <gmock/gmock.h>

#include <random>

using namespace FacetModeler;
using AECGe::Profile2DBoundary;

namespace {

// Holds the types that GeosFaces takes, so that the same lines and circles can go both to it and
// to the builder.
struct Figure {
    std::vector<GeosFaces::Line> lines;
    std::vector<GeosFaces::Circle> circles;
};

/// Circles go in as two half circles, as a drawing's circles do; each piece carries its number, counted from 1.
void addTo(Profile2DBoundary& builder, const Figure& figure, const OdGeVector2d& shift = {})
{
    // Numbers run on from the lines to the circles: with four lines, the first circle is number 5.
    // The random test relies on this to get from an arc back to its circle.
    Metadata number = 0;
    for (const auto& line : figure.lines)
        builder.addGeometry(Segment2D(line.start + shift, line.end + shift, 0, ++number));
    for (const auto& circle : figure.circles) {
        // A bulge is the tangent of a quarter of the arc's sweep, so a half circle has tan(45
        // degrees) = 1. The two vertices are the ends of a diameter, and the contour must close to
        // give the second half.
        Contour2D contour(true);
        const OdGePoint2d center = circle.center + shift;
        contour.appendVertex(center + OdGeVector2d(circle.radius, 0), 1, ++number);
        // Not counted up here, because both halves belong to one circle and share its number.
        contour.appendVertex(center - OdGeVector2d(circle.radius, 0), 1, number);
        builder.addGeometry(contour);
    }
}

Figure rectangleWithCircle()
{
    // Four lines that overshoot at every corner, and a circle inside.
    return {{{{0, -1}, {0, 6}}, {{10, -1}, {10, 6}}, {{-1, 0}, {11, 0}}, {{-1, 5}, {11, 5}}}, {{{7, 2.5}, 1}}};
}

// A set gives the numbers in ascending order without repeats, so the two halves of a circle yield
// one number.
std::set<Metadata> sourcesOf(const Contour2D& contour)
{
    std::set<Metadata> sources;
    for (unsigned vertex = 0; vertex < contour.numVerts(); ++vertex)
        sources.insert(contour.metadataAt(vertex));
    return sources;
}

} // namespace

// The sides lie at x = 0 and 10 and at y = 0 and 5, so the face measures 50 without the
// overshoots. The outer contour comes first with a positive area; the island follows, running the
// other way, as minus pi for radius 1.
TEST(Boundary, FindsTheFaceRoundAPointWithItsIslandAndKeepsArcsAndSources)
{
    Profile2DBoundary builder(OdGeTol(1e-5));
    addTo(builder, rectangleWithCircle());

    Profile2D found;
    ASSERT_EQ(builder.getBoundary({2, 2}, 0, false, found), erOk);
    ASSERT_EQ(found.size(), 2u);
    const Contour2D& outer = found[0];
    EXPECT_EQ(outer.numVerts(), 4u);
    EXPECT_NEAR(outer.signedArea(), 50, 1e-9);
    EXPECT_THAT(sourcesOf(outer), testing::ElementsAre(1, 2, 3, 4));
    const Contour2D& island = found[1];
    EXPECT_NEAR(island.signedArea(), -kPi, 1e-9);
    EXPECT_THAT(sourcesOf(island), testing::ElementsAre(5));
    // The sign of a bulge depends on the direction of travel, and an island runs clockwise, so
    // only the size is compared.
    for (unsigned vertex = 0; vertex < island.numVerts(); ++vertex)
        EXPECT_NEAR(std::abs(island.getBulgeAt(vertex)), 1, 1e-9) << "the circle stays two half circles";

    // With the flag set, the island is left out. As found still holds two contours from the first
    // call, a size of 1 also shows that they are replaced, not added to.
    ASSERT_EQ(builder.getBoundary({2, 2}, 0, true, found), erOk);
    EXPECT_EQ(found.size(), 1u);
}

TEST(Boundary, SaysSoOutsideAndInsideAnIsland)
{
    Profile2DBoundary builder(OdGeTol(1e-5));
    addTo(builder, rectangleWithCircle());
    Profile2D found;
    EXPECT_EQ(builder.getBoundary({20, 2}, 0, false, found), erOpenArea);
    // Above the side at y = 5 the upright lines run on to y = 6 with nothing across their ends, so
    // the strip is open.
    EXPECT_EQ(builder.getBoundary({5, 5.5}, 0, false, found), erOpenArea) << "between the overshoots";
    // Just off the circle's centre, the circle is the face itself, so its area is now positive.
    ASSERT_EQ(builder.getBoundary({7, 2.6}, 0, false, found), erOk);
    EXPECT_NEAR(found.signedArea(), kPi, 1e-9);
}

TEST(Boundary, BridgesGapsUpToTheTolerance)
{
    // A rectangle whose sides stop 0.2 short of each other at every corner.
    Profile2DBoundary builder(OdGeTol(1e-5));
    // The two ends at a corner, such as (0, 0.2) and (0.2, 0), are 0.2 * sqrt(2), or about 0.283,
    // apart. That is why 0.1 leaves the face open and 0.5 closes it.
    const Figure figure{{{{0, 0.2}, {0, 4.8}}, {{10, 0.2}, {10, 4.8}}, {{0.2, 0}, {9.8, 0}}, {{0.2, 5}, {9.8, 5}}}, {}};
    addTo(builder, figure);
    Profile2D found;
    EXPECT_EQ(builder.getBoundary({2, 2}, 0, false, found), erOpenArea);
    EXPECT_EQ(builder.getBoundary({2, 2}, 0.1, false, found), erOpenArea);
    ASSERT_EQ(builder.getBoundary({2, 2}, 0.5, false, found), erOk);
    ASSERT_EQ(found.size(), 1u);
    // Each bridge cuts its corner off straight, which loses a triangle of 0.2 * 0.2 / 2 = 0.02.
    EXPECT_NEAR(found[0].signedArea(), 50 - 4 * 0.02, 1e-9);
    // The bridges bring in no number of their own: each vertex still names one of the four sides.
    EXPECT_THAT(sourcesOf(found[0]), testing::ElementsAre(1, 2, 3, 4));
}

TEST(Boundary, CopesWithJunctionsTangenciesAndCurvesOnEachOther)
{
    struct Case {
        const char* name;
        Figure figure;
        OdGePoint2d pick;
        double area;
    };
    // The areas are net of holes. For the three circles, the big one spans x = -2 to 6 and meets
    // the small ones at those ends, while they meet each other at x = 2; the face above them is
    // half of what they leave over.
    const Case cases[] = {
        {"T-junctions",
         {{{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}, {{5, 0}, {5, 10}}}, {}},
         {2, 2},
         50},
        {"duplicate and overlapping sides",
         {{{{0, 0}, {10, 0}},
           {{0, 0}, {10, 0}},
           {{3, 0}, {14, 0}},
           {{10, 0}, {10, 10}},
           {{10, 10}, {0, 10}},
           {{0, 10}, {0, 0}},
           {{0, 4}, {0, 6}}},
          {}},
         {2, 2},
         100},
        {"circle touching a side from inside",
         {{{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}}, {{{5, 2}, 2}}},
         {5, 8},
         100 - 4 * kPi},
        {"circles touching each other, which splits the big one at the points where they touch",
         {{}, {{{0, 0}, 2}, {{4, 0}, 2}, {{2, 0}, 4}}},
         {2, 3},
         (16 * kPi - 8 * kPi) / 2},
        {"a loose line and a spike inside",
         {{{{0, 0}, {10, 0}},
           {{10, 0}, {10, 10}},
           {{10, 10}, {0, 10}},
           {{0, 10}, {0, 0}},
           {{3, 3}, {6, 6}},
           {{10, 5}, {7, 5}}},
          {}},
         {2, 8},
         100},
    };
    for (const Case& test : cases) {
        // At 1e6 the products of two coordinates are near 1e12, where neighbouring doubles are
        // about 1e-4 apart. An area summed from such products could miss the 1e-6 allowed below.
        for (const OdGeVector2d& shift : {OdGeVector2d(), OdGeVector2d(1e6, -1e6)}) {
            Profile2DBoundary builder(OdGeTol(1e-5));
            addTo(builder, test.figure, shift);
            Profile2D found;
            ASSERT_EQ(builder.getBoundary(test.pick + shift, 0, false, found), erOk) << test.name;
            EXPECT_NEAR(found.signedArea(), test.area, 1e-6) << test.name;
        }
    }
}

TEST(Boundary, GivesUpWhenCancelled)
{
    Profile2DBoundary builder(OdGeTol(1e-5));
    addTo(builder, rectangleWithCircle());
    Profile2D found;
    // The callback asks to stop whenever it is called, and a cancelled search must leave no
    // partial contours behind.
    EXPECT_EQ(builder.getBoundaryAbortable({2, 2}, 0, false, found, true, false, [] { return true; }), erCancelled);
    EXPECT_TRUE(found.empty());
}

TEST(Boundary, OuterBoundaryGoesRoundEverythingThatTouches)
{
    Profile2DBoundary builder(OdGeTol(1e-5));
    addTo(builder, rectangleWithCircle());
    Profile2D outline;
    ASSERT_EQ(builder.getOuterBoundary(outline), erOk);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_NEAR(outline[0].signedArea(), 50, 1e-9) << "the overshoots enclose nothing";
}

TEST(Boundary, AgreesWithGeosOnRandomLinesAndCircles)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> coordinate(0, 100);
    std::uniform_real_distribution<double> radius(4, 30);
    int compared = 0;
    int open = 0;
    int withArcs = 0;
    for (int trial = 0; trial < 800; ++trial) {
        Figure figure;
        // This gives 4 to 17 lines, with 0 to 4 circles below. As 14 and 5 share no factor, every
        // pairing comes up within 70 trials.
        const int lines = 4 + trial % 14;
        for (int index = 0; index < lines; ++index)
            figure.lines.push_back(
                {{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}});
        for (int index = 0; index < trial % 5; ++index)
            figure.circles.push_back({{coordinate(random), coordinate(random)}, radius(random)});
        const OdGePoint2d pick(coordinate(random), coordinate(random));

        const GeosFaces geos(figure.lines, figure.circles);
        const auto expected = geos.areaAround(pick);
        for (const OdGeVector2d& shift : {OdGeVector2d(), OdGeVector2d(-1e6, 1e6)}) {
            Profile2DBoundary builder(OdGeTol(1e-6));
            addTo(builder, figure, shift);
            Profile2D found;
            const Result result = builder.getBoundary(pick + shift, 0, false, found);
            if (!expected) {
                EXPECT_EQ(result, erOpenArea) << "trial " << trial;
                // Adds one for the unshifted run only, so that a trial is not counted twice. The
                // other two counters do the same.
                open += shift.isZeroLength();
                continue;
            }
            ASSERT_EQ(result, erOk) << "trial " << trial;
            // The slack grows with the face: an expected area of 5000 allows a difference of about
            // 1.
            EXPECT_NEAR(found.signedArea(), *expected, 2e-4 * *expected + 1e-6) << "trial " << trial;
            EXPECT_TRUE(found.contains(pick + shift));
            compared += shift.isZeroLength();
            for (const Contour2D& contour : found) {
                for (unsigned index = 0; index < contour.numSegments(); ++index) {
                    const Segment2D piece = contour.segmentAt(index);
                    if (!piece.isArc())
                        continue;
                    // Undoes the numbering of addTo: with 4 lines, number 5 gives index 0. An arc
                    // that carried a line's number would fall out of range, and at() would throw.
                    const auto& circle = figure.circles.at(piece.metadata() - figure.lines.size() - 1);
                    EXPECT_NEAR(piece.midPoint().distanceTo(circle.center + shift), circle.radius, 1e-6);
                    // Counts the contours that begin with an arc, not every arc.
                    withArcs += shift.isZeroLength() && index == 0;
                }
            }
        }
    }
    // Without these floors the test could pass while hardly comparing anything, for instance if
    // nearly every pick lay in the open.
    EXPECT_GT(compared, 150);
    EXPECT_GT(open, 10);
    EXPECT_GT(withArcs, 30);
}

TEST(Boundary, FindsTheFaceWhenTheRayRunsThroughAVertex)
{
    Profile2DBoundary builder(OdGeTol(1e-5));
    addTo(builder, rectangleWithCircle());
    Profile2D found;
    // Level with the circle's centre, the ray meets the circle where its two halves join.
    ASSERT_EQ(builder.getBoundary({6.05, 2.5}, 0, false, found), erOk);
    EXPECT_NEAR(found.signedArea(), kPi, 1e-9);
    ASSERT_EQ(builder.getBoundary({8.5, 2.5}, 0, false, found), erOk);
    EXPECT_NEAR(found.signedArea(), 50 - kPi, 1e-9);
}

TEST(Boundary, FindsACellOfAGridAtACoarseTolerance)
{
    // A quarter of a cell, as when a view shows each cell four pixels wide.
    Profile2DBoundary builder(OdGeTol(0.25));
    for (int index = 0; index <= 20; ++index) {
        builder.addGeometry(Segment2D({double(index), 0}, {double(index), 20}));
        builder.addGeometry(Segment2D({0, double(index)}, {20, double(index)}));
    }
    Profile2D found;
    // The pick is the middle of a cell, 0.5 from its sides and so twice the tolerance away. The
    // cell's corners, 1 apart, must stay distinct.
    ASSERT_EQ(builder.getBoundary({10.5, 10.5}, 0, false, found), erOk);
    EXPECT_NEAR(found.signedArea(), 1, 1e-9);
}
