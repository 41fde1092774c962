/*
 * Checks how CLuHatchEngine turns the edges of a hatch loop, given as 2d curves, into drawing
 * entities. Edges builds and owns the curves of a loop, the engine appends what it makes to an
 * output array, and entities() casts that array so that the matchers can compare shape and order.
 * EdgesToDbSegments aims at one closed polyline and falls back to an entity for each edge, while
 * createOpenLoopPolyline makes as few polylines as gaps and splines allow. Bulges follow the usual
 * rule, the tangent of a quarter of the sweep, so a half turn has bulge 1.
 */
#include "boundary/LuHatchEngine.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeLine2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"
#include "support/sdk/Matchers.h"

namespace {

using namespace testing;

/// The edges of one loop, owned here as a hatch would own them.
class Edges {
public:
    Edges& line(OdGePoint2d from, OdGePoint2d to) { return add(std::make_unique<OdGeLineSeg2d>(from, to)); }
    Edges& arc(OdGePoint2d center, double radius, double start, double end, bool clockwise = false)
    {
        return add(std::make_unique<OdGeCircArc2d>(center, radius, start, end, OdGeVector2d::kXAxis, clockwise));
    }
    // Makes one clamped curve through the first and last control points, whose degree is one less
    // than their number. Three points give degree 2 and the knots 0, 0, 0, 1, 1, 1. It takes at
    // least two points.
    Edges& spline(const std::vector<OdGePoint2d>& controlPoints)
    {
        OdGeKnotVector knots;
        const int degree = static_cast<int>(controlPoints.size()) - 1;
        for (int knot = 0; knot <= degree; ++knot)
            knots.append(0);
        for (int knot = 0; knot <= degree; ++knot)
            knots.append(1);
        return add(std::make_unique<OdGeNurbCurve2d>(degree, knots,
                                                     OdGePoint2dArray(controlPoints.begin(), controlPoints.end())));
    }
    Edges& add(std::unique_ptr<OdGeCurve2d> curve)
    {
        // The raw pointer must be taken before the move, which leaves curve null. Moving the
        // unique_ptr does not move the curve itself, so the pointer stays good for as long as this
        // object lives.
        m_edges.append(curve.get());
        m_owned.push_back(std::move(curve));
        return *this;
    }

    const OdArray<OdGeCurve2d*>& get() const { return m_edges; }

private:
    // Holds the same curves in the same order as m_edges, whose pointers only borrow them.
    std::vector<std::unique_ptr<OdGeCurve2d>> m_owned;
    OdArray<OdGeCurve2d*> m_edges;
};

// Keeps length and order, so an index here is the index in the engine's output; an object that is
// no entity becomes a null pointer.
std::vector<OdDbEntityPtr> entities(const OdArray<OdRxObjectPtr>& segments)
{
    std::vector<OdDbEntityPtr> result;
    for (const OdRxObjectPtr& segment : segments)
        result.push_back(OdDbEntity::cast(segment));
    return result;
}

TEST(HatchEdgeSegments, JoinALoopOfLinesAndArcsIntoOneClosedPolyline)
{
    Edges rectangle;
    rectangle.line({0, 0}, {10, 0}).line({10, 0}, {10, 5}).line({10, 5}, {0, 5}).line({0, 5}, {0, 0});
    OdArray<OdRxObjectPtr> segments;
    EXPECT_TRUE(CLuHatchEngine::EdgesToDbSegments(rectangle.get(), OdGeVector3d::kZAxis, segments));
    // Four edges give four vertices: the closed flag stands for the way back to (0,0), which is
    // not repeated.
    EXPECT_THAT(entities(segments), ElementsAre(IsPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, kClosedCurve)));

    Edges halves;
    halves.arc({0, 0}, 2, 0, kPi).arc({0, 0}, 2, kPi, kTwoPi);
    // The engine appends, so the rectangle would otherwise still be in the result.
    segments.clear();
    EXPECT_TRUE(CLuHatchEngine::EdgesToDbSegments(halves.get(), OdGeVector3d::kZAxis, segments));
    // Each arc sweeps pi, and tan(pi / 4) is 1. The vertices are the starts of the arcs, (2,0) and
    // (-2,0).
    EXPECT_THAT(entities(segments), ElementsAre(IsPolyline({{2, 0, 1}, {-2, 0, 1}}, kClosedCurve)));
}

TEST(HatchEdgeSegments, ShowAFullCircleAsTwoHalfTurnsThatEndWhereTheyBegan)
{
    Edges circle;
    circle.arc({5, 3}, 2, 0, kTwoPi);
    OdArray<OdRxObjectPtr> segments;
    // A lone circle fails this check for joining, yet the conversion below succeeds, so false here
    // does not mean that the loop has no polyline.
    EXPECT_FALSE(CLuHatchEngine::checkLoopCanBeJoinedAsClosedPolyline(circle.get(), OdGeVector3d::kZAxis, segments));
    EXPECT_TRUE(CLuHatchEngine::EdgesToDbSegments(circle.get(), OdGeVector3d::kZAxis, segments));
    // With center x 5 and radius 2 the halves start at x = 7 and x = 3. The third vertex repeats
    // the first with bulge 0, unlike the two arcs above, which give two vertices.
    EXPECT_THAT(entities(segments), ElementsAre(IsPolyline({{7, 3, 1}, {3, 3, 1}, {7, 3, 0}}, kClosedCurve)));
}

TEST(HatchEdgeSegments, GiveEachEdgeItsOwnEntityWhenTheLoopDoesNotClose)
{
    Edges gap;
    // The last line ends at (0,0.5), half a unit short of the start.
    gap.line({0, 0}, {10, 0}).line({10, 0}, {10, 5}).line({10, 5}, {0, 5}).line({0, 5}, {0, 0.5});
    OdArray<OdRxObjectPtr> segments;
    EXPECT_TRUE(CLuHatchEngine::EdgesToDbSegments(gap.get(), OdGeVector3d::kZAxis, segments));
    // An open loop still counts as success. Even edges that meet, such as the first two at (10,0),
    // stay apart as polylines of two vertices.
    EXPECT_THAT(entities(segments), ElementsAre(IsPolyline({{0, 0}, {10, 0}}), IsPolyline({{10, 0}, {10, 5}}),
                                                IsPolyline({{10, 5}, {0, 5}}), IsPolyline({{0, 5}, {0, 0.5}})));
}

TEST(HatchEdgeSegments, StopAtAnEdgeOfAKindThatHasNoEntity)
{
    Edges edges;
    edges.line({0, 0}, {1, 0}).line({1, 0}, {1, 1});
    // An OdGeLine2d has no ends, so no bounded entity can stand for it.
    edges.add(std::make_unique<OdGeLine2d>(OdGePoint2d(1, 1), OdGeVector2d::kXAxis));
    edges.line({2, 1}, {2, 2}).line({2, 2}, {0, 0});
    OdArray<OdRxObjectPtr> segments;
    // An entry from before the call shows that the output is neither cleared nor rolled back on
    // failure.
    segments.append(makeLine({9, 9}, {9, 10}));
    EXPECT_FALSE(CLuHatchEngine::EdgesToDbSegments(edges.get(), OdGeVector3d::kZAxis, segments));
    // The two edges ahead of the endless line remain and the two behind it are not converted, so a
    // caller that gets false may still hold part of the loop.
    EXPECT_THAT(entities(segments),
                ElementsAre(IsLine({9, 9}, {9, 10}), IsPolyline({{0, 0}, {1, 0}}), IsPolyline({{1, 0}, {1, 1}})));
}

TEST(HatchEdgeSegments, TurnAClockwiseEllipticalArcIntoACounterClockwiseEllipse)
{
    Edges edges;
    // With the minor axis along -Y, parameter t gives (1 + 4 cos t, 2 - 2 sin t): the arc runs
    // from (5,2) to (1,0).
    edges.add(std::make_unique<OdGeEllipArc2d>(OdGePoint2d(1, 2), OdGeVector2d::kXAxis, -OdGeVector2d::kYAxis, 4, 2, 0,
                                               kPi / 2));
    ASSERT_TRUE(static_cast<const OdGeEllipArc2d*>(edges.get()[0])->isClockWise());
    OdArray<OdRxObjectPtr> segments;
    EXPECT_TRUE(CLuHatchEngine::EdgesToDbSegments(edges.get(), OdGeVector3d::kZAxis, segments));
    const OdDbEllipsePtr ellipse = OdDbEllipse::cast(segments[0]);
    ASSERT_TRUE(ellipse);
    EXPECT_NEAR(ellipse->radiusRatio(), 0.5, 1e-12);
    // Counter-clockwise the same arc starts at its old end: (1,0) has parameter 3 pi / 2, and the
    // sweep ends at (5,2).
    EXPECT_NEAR(ellipse->paramAtAngle(ellipse->startAngle()), 3 * kPi / 2, 1e-9);
    EXPECT_THAT(ellipse, RunsBetween({1, 0}, {5, 2}));

    // One that starts past its major axis keeps its sweep.
    Edges later;
    later.add(std::make_unique<OdGeEllipArc2d>(OdGePoint2d(1, 2), OdGeVector2d::kXAxis, -OdGeVector2d::kYAxis, 4, 2,
                                               kPi / 4, kPi / 2));
    OdArray<OdRxObjectPtr> turned;
    EXPECT_TRUE(CLuHatchEngine::EdgesToDbSegments(later.get(), OdGeVector3d::kZAxis, turned));
    // Clockwise pi/4 to pi/2 becomes 3 pi / 2 to 7 pi / 4, so the old start has to be mirrored
    // along with the old end.
    EXPECT_THAT(OdDbEllipse::cast(turned[0]),
                RunsBetween({1, 0}, {1 + 4 * std::cos(kPi / 4), 2 - 2 * std::sin(kPi / 4)}));
}

TEST(HatchEdgeSegments, KeepTheShapeOfAnEllipticalArcWhoseMajorAxisIsTheShorter)
{
    Edges edges;
    // The radius along the first axis is 1 and the other 3. A database ellipse wants a ratio of at
    // most 1, so the axes have to change places and the ratio becomes 1/3.
    edges.add(std::make_unique<OdGeEllipArc2d>(OdGePoint2d(0, 0), OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, 1, 3, 0,
                                               kPi / 2));
    OdArray<OdRxObjectPtr> segments;
    EXPECT_TRUE(CLuHatchEngine::EdgesToDbSegments(edges.get(), OdGeVector3d::kZAxis, segments));
    const OdDbEllipsePtr ellipse = OdDbEllipse::cast(segments[0]);
    ASSERT_TRUE(ellipse);
    EXPECT_NEAR(ellipse->radiusRatio(), 1.0 / 3, 1e-12);
    EXPECT_THAT(ellipse, RunsBetween({1, 0}, {0, 3}));
    // The right ends alone would not prove the shape, so a point halfway along the parameters is
    // checked too.
    EXPECT_THAT(ellipse, PassesThrough({{std::cos(kPi / 4), 3 * std::sin(kPi / 4)}}));
}

TEST(HatchEdgeSegments, RunOpenPolylinesBetweenTheSplinesAndGaps)
{
    Edges edges;
    edges.line({0, 0}, {1, 0}).line({1, 0}, {1, 1}).spline({{1, 1}, {2, 3}, {3, 1}}).line({5, 5}, {6, 5});
    OdArray<OdRxObjectPtr> segments;
    EXPECT_TRUE(CLuHatchEngine::createOpenLoopPolyline(edges.get(), OdGeVector3d::kZAxis, segments));
    // Stops the test here if the count is wrong, because the lines below index the array.
    ASSERT_EQ(segments.size(), 3);
    EXPECT_THAT(entities(segments)[0], IsPolyline({{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_THAT(entities(segments)[1], RunsBetween({1, 1}, {3, 1}));
    EXPECT_THAT(entities(segments)[2], IsPolyline({{5, 5}, {6, 5}}));

    Edges apart;
    apart.line({0, 0}, {1, 0}).line({4, 4}, {5, 4});
    segments.clear();
    EXPECT_TRUE(CLuHatchEngine::createOpenLoopPolyline(apart.get(), OdGeVector3d::kZAxis, segments));
    // A gap alone splits the run, without a spline between.
    EXPECT_THAT(entities(segments), ElementsAre(IsPolyline({{0, 0}, {1, 0}}), IsPolyline({{4, 4}, {5, 4}})));

    // A run after a gap that comes back to its own first point is closed.
    Edges returning;
    returning.line({0, 0}, {1, 0}).line({5, 5}, {6, 5}).line({6, 5}, {6, 6}).line({6, 6}, {5, 5});
    segments.clear();
    EXPECT_TRUE(CLuHatchEngine::createOpenLoopPolyline(returning.get(), OdGeVector3d::kZAxis, segments));
    EXPECT_THAT(entities(segments),
                ElementsAre(IsPolyline({{0, 0}, {1, 0}}), IsPolyline({{5, 5}, {6, 5}, {6, 6}}, kClosedCurve)));

    Edges withEllipse;
    withEllipse.line({0, 0}, {1, 0})
        .add(std::make_unique<OdGeEllipArc2d>(OdGePoint2d(0, 0), OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, 1, 0.5, 0,
                                              kPi));
    segments.clear();
    // EdgesToDbSegments turns elliptical arcs into ellipses; this function fails on one.
    EXPECT_FALSE(CLuHatchEngine::createOpenLoopPolyline(withEllipse.get(), OdGeVector3d::kZAxis, segments));
}

} // namespace
