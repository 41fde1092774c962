#include "RandomFigures.h"

namespace {

using Intersection = RandomFigures;

int crossingsOf(const OdGePoint3dArray& a, const OdGePoint3dArray& b)
{
    const auto straddles = [](const OdGePoint3d* line, const OdGePoint3d* chord) {
        const auto isLeft = [&](const OdGePoint3d& p) {
            return (line[1].x - line[0].x) * (p.y - line[0].y) > (line[1].y - line[0].y) * (p.x - line[0].x);
        };
        return isLeft(chord[0]) != isLeft(chord[1]);
    };
    int count = 0;
    for (const OdGePoint3d *p = a.begin(), *lastP = a.end() - 1; p != lastP; ++p) {
        for (const OdGePoint3d *q = b.begin(), *lastQ = b.end() - 1; q != lastQ; ++q)
            count += straddles(p, q) && straddles(q, p);
    }
    return count;
}

/// A curve that counts how often it is asked where it is.
class CountedCurve : public OdGeCurve3d {
public:
    explicit CountedCurve(const OdGeCurve3d& curve) : m_spline(curve.toNurbs()) {}

    std::int64_t evaluations() const { return m_evaluations; }

    OdGe::EntityId type() const override { return m_spline.type(); }
    OdGeCurve3dPtr copy() const override { return m_spline.copy(); }
    OdGeInterval interval() const override { return m_spline.interval(); }
    OdGeCurvePoint evaluate(double param) const override
    {
        ++m_evaluations;
        return m_spline.evaluate(param);
    }
    bool isClosed(const OdGeTol& tol) const override { return m_spline.isClosed(tol); }
    OdGeDoubleArray breakParams() const override { return m_spline.breakParams(); }
    std::optional<OdGePlane> plane(const OdGeTol& tol) const override { return m_spline.plane(tol); }
    OdGeCurve3d& reverseParam() override
    {
        m_spline.reverseParam();
        return *this;
    }
    OdGeCurve3d& transformBy(const OdGeMatrix3d& matrix) override
    {
        m_spline.transformBy(matrix);
        return *this;
    }
    OdGeCurve3dPtr subCurve(double from, double to) const override { return m_spline.subCurve(from, to); }
    OdGeNurbCurve3d toNurbs() const override { return m_spline; }

private:
    OdGeNurbCurve3d m_spline;
    mutable std::int64_t m_evaluations = 0;
};

} // namespace

TEST_F(Intersection, FindsEveryCrossingInCurveOrderWhereverTheFigureLies)
{
    for (int i = 0; i < 6 * kKinds * kKinds; ++i) {
        SCOPED_TRACE(i);
        const auto a = curve(i), b = curve(i / kKinds);
        const auto hits = a->intersectWith(*b);
        EXPECT_EQ(int(hits.size()), crossingsOf(a->samplePoints(1e-3), b->samplePoints(1e-3)));
        EXPECT_TRUE(std::ranges::is_sorted(hits, {}, &OdGeIntersection3d::param));
        for (const auto& hit : hits)
            EXPECT_CLOSE(a->evalPoint(hit.param), b->evalPoint(hit.otherParam), 1e-10);

        const OdGeMatrix3d far = motion(1e6);
        EXPECT_EQ(b->transformed(far)->intersectWith(*a->transformed(far)).size(), hits.size());
    }
}

TEST_F(Intersection, ATangencyIsOnePoint)
{
    for (int i = 0; i < 840; ++i) {
        SCOPED_TRACE(i);
        const auto figure = curve(i);
        const double t = paramOn(*figure), radius = number(0.3, 20) * (i % 2 ? 1 : -1);
        const OdGePoint3d touch = figure->evalPoint(t);
        const OdGeVector3d tangent = figure->tangentAt(t);
        const bool straight = i % 3 == 0 && figure->type() != OdGe::kLineSeg3d;
        const auto other = straight ? OdGeLine3d(touch - tangent * 3, tangent).copy()
                                    : OdGeCircArc3d(touch + tangent.perpVector() * radius, kUp, radius).copy();

        const OdGeMatrix3d place = motion(i % 5 < 2 ? 1e6 : 0);
        const auto hits = figure->transformed(place)->intersectWith(*other->transformed(place));
        const auto countWithin = [&](double distance) {
            return std::ranges::count_if(
                hits, [&](const auto& hit) { return hit.point.distanceTo(place * touch) < distance; });
        };
        EXPECT_EQ(countWithin(1e-6), 1);
        EXPECT_EQ(countWithin(1e-3), 1);
    }
}

TEST_F(Intersection, ANearTangencyIsTwoPointsOrNone)
{
    for (const auto& figure :
         {OdGeCircArc3d({}, kUp, 2).copy(), OdGeEllipArc3d({}, {1, 0, 0}, {0, 1, 0}, 5, 2).copy()}) {
        for (double t : {1.0, kHalfPi, 0.0}) {
            const OdGeVector3d tangent = figure->tangentAt(t);
            for (double depth : {1e-8, 1e-6, 1e-4, -1e-8})
                EXPECT_EQ(
                    figure->intersectWith(OdGeLine3d(figure->evalPoint(t) + tangent.perpVector() * depth, tangent))
                        .size(),
                    depth > 0 ? 2u : 0u)
                    << t << ' ' << depth;
        }
    }
}

TEST_F(Intersection, ExtendsOnlyTheCurvesAskedFor)
{
    const OdGeLineSeg3d segment({0, 0, 0}, {1, 0, 0});
    const OdGeCircArc3d arc({}, kUp, {1, 0, 0}, 3, -1, 1);
    for (const auto& round : {arc.copy(), OdGeEllipArc3d(arc).copy()}) {
        EXPECT_EQ(segment.intersectWith(*round).size(), 0u);
        EXPECT_EQ(segment.intersectWith(*round, OdGe::kExtendOther).size(), 0u);
        EXPECT_EQ(round->intersectWith(segment, OdGe::kExtendOther).size(), 1u);
        const auto hits = segment.intersectWith(*round, OdGe::kExtendBoth);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_NEAR(hits[0].param, -3, 1e-10);
    }
}

TEST_F(Intersection, ASharedStretchGivesNothingAndASharedEndOnePoint)
{
    for (int i = 0; i < 3 * kKinds; ++i) {
        SCOPED_TRACE(i);
        const auto figure = curve(i);
        const auto part = [&](double from, double to) {
            return figure->subCurve(figure->interval().eval(from), figure->interval().eval(to));
        };
        EXPECT_EQ(part(0.1, 0.2)->intersectWith(*part(0.15, 0.25)).size(), 0u);
        EXPECT_EQ(part(0.1, 0.2)->intersectWith(*part(0.2, 0.25)).size(), 1u);
    }
}

TEST_F(Intersection, ASplineLaidOverItsCopyMeetsItNowhereAndIsAskedInProportionToItsLength)
{
    const auto askedOver = [&](int count) {
        // A wave that never comes back across itself, whose copy it would cross there.
        OdGePoint3dArray wave;
        for (int i = 0; i < count; ++i)
            wave.append({double(i), number(-3, 3), 0});
        const CountedCurve spline(OdGeNurbCurve3d(3, OdGeKnotVector(), wave));
        const CountedCurve copy(spline.toNurbs());
        const CountedCurve half(*copy.subCurve(copy.interval().eval(0.5), copy.interval().upperBound()));
        EXPECT_TRUE(spline.intersectWith(copy).empty()) << count;
        EXPECT_TRUE(spline.intersectWith(half).empty()) << count;
        return spline.evaluations() + copy.evaluations() + half.evaluations();
    };
    // Eight times the spans: a cost that grew with their square would be asked some sixty times as often.
    const std::int64_t few = askedOver(20), many = askedOver(160);
    EXPECT_LT(many, 16 * few);
}

TEST_F(Intersection, CurvesInDifferentPlanesMeetOnlyWhereTheyTouch)
{
    for (int i = 0; i < 2 * kKinds * kKinds; ++i) {
        SCOPED_TRACE(i);
        const auto a = curve(i), b = curve(i / kKinds)->transformed(motion(0));
        const OdGePoint3d shared = a->evalPoint(paramOn(*a));
        b->transformBy(OdGeMatrix3d::translation(shared - b->evalPoint(paramOn(*b))));
        const auto hits = a->intersectWith(*b);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_CLOSE(hits[0].point, shared, 1e-9);
        EXPECT_TRUE(a->intersectWith(b->transformBy(OdGeMatrix3d::translation(direction() * 1e-5))).empty());
    }
}

TEST_F(Intersection, ACurveLaidOverItsCopyMeetsItNowhereAlsoWhereItTurnsSlowly)
{
    // Each turns round in a short stretch of its own length, which its parameter crosses slowly.
    const OdGePoint3dArray hairpin{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 0.2, 0}, {5, 0.2, 0}, {0, 0.2, 0}};
    const OdGeNurbCurve3d open(3, OdGeKnotVector(), hairpin);
    const OdGeEllipArc3d ellipse({}, {1, 0, 0}, {0, 1, 0}, 10, 0.05), arc({}, {1, 0, 0}, {0, 1, 0}, 10, 0.05, -1, 1);
    const std::pair<const char*, const OdGeCurve3d*> figures[]{
        {"a spline", &open}, {"a narrow ellipse", &ellipse}, {"a narrow elliptical arc", &arc}};
    for (const auto& [name, figure] : figures) {
        for (const double distance : {0.0, 1e3}) {
            const OdGeMatrix3d place = motion(distance);
            const OdGeCurve3dPtr placed = figure->transformed(place);
            EXPECT_EQ(placed->intersectWith(*placed->copy()).size(), 0u) << name << ", moved " << distance;
        }
    }
}

TEST_F(Intersection, ASplineThatTurnsBackTightlyLaidOverItsCopyMeetsItNowhere)
{
    // Out along the x axis, round a tight turn and back beside itself, the two legs never crossing: the curve and
    // its copy, either way round, run together the whole way and meet at no point, at the turn neither.
    for (const double gap : {0.5, 0.2, 0.1, 0.05}) {
        SCOPED_TRACE(gap);
        OdGeNurbCurve3d hairpin;
        odCheck(hairpin.interpolate({.points = {{0, 0, 0}, {10, 0, 0}, {20, gap / 2, 0}, {10, gap, 0}, {0, gap, 0}}}));
        const OdGePoint3dArray samples = hairpin.samplePoints(1e-4);
        int legsCross = 0;
        for (int i = 0; i + 1 < samples.size(); ++i) {
            for (int j = i + 2; j + 1 < samples.size(); ++j) {
                const OdGePoint3dArray a{samples[i], samples[i + 1]}, b{samples[j], samples[j + 1]};
                legsCross += crossingsOf(a, b);
            }
        }
        ASSERT_EQ(legsCross, 0);

        EXPECT_EQ(hairpin.intersectWith(*hairpin.copy()).size(), 0u);
        const OdGeCurve3dPtr reversed = hairpin.copy();
        reversed->reverseParam();
        EXPECT_EQ(hairpin.intersectWith(*reversed).size(), 0u);
    }
}

TEST_F(Intersection, AnEllipseLaidOverAnArcOfItselfMeetsItNowhereAcrossItsSeamOrRoundItsEnd)
{
    // An arc that runs on past the ellipse's seam, and arcs that take in a narrow ellipse's slow turn at either end.
    const OdGeEllipArc3d wide({}, {1, 0, 0}, {0, 1, 0}, 10, 2), narrow({}, {1, 0, 0}, {0, 1, 0}, 10, 0.05);
    const struct {
        const char* name;
        const OdGeEllipArc3d& ellipse;
        double from, to;
    } cases[]{{"an arc past the seam", wide, 1, kTwoPi + 0.2},
              {"an arc round the end at the seam", narrow, -1, 1},
              {"an arc round the other end", narrow, kPi - 1, kPi + 1},
              {"a short arc round the other end", narrow, kPi - 0.3, kPi + 0.3}};
    for (const auto& [name, ellipse, from, to] : cases) {
        const OdGeEllipArc3d arc(ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(), ellipse.majorRadius(),
                                 ellipse.minorRadius(), from, to);
        EXPECT_EQ(ellipse.intersectWith(arc).size(), 0u) << name;
        EXPECT_EQ(arc.intersectWith(ellipse).size(), 0u) << name;
    }
}

TEST_F(Intersection, ANarrowEllipseLaidOverAnArcOfItselfThatEndsAtItsSeamMeetsItNowhereThere)
{
    // The seam lies at the ellipse's slow turn: to the side away from the arc the curves part, and to the other the
    // look runs across the seam, either way round the ellipse.
    const OdGeEllipArc3d ellipse({}, {1, 0, 0}, {0, 1, 0}, 10, 0.05);
    const OdGeCurve3dPtr reversed = ellipse.copy();
    reversed->reverseParam();
    for (const auto& [from, to] : {std::pair{kTwoPi - 1, kTwoPi}, {kTwoPi - 0.3, kTwoPi}, {0.0, 1.0}, {0.0, 0.3}}) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        const OdGeEllipArc3d arc(ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(), 10, 0.05, from, to);
        EXPECT_EQ(ellipse.intersectWith(arc).size(), 0u);
        EXPECT_EQ(reversed->intersectWith(arc).size(), 0u);
    }
}

TEST_F(Intersection, ANarrowEllipticalArcExtendedOverItsEllipseMeetsItNowhereRoundTheTurnItLeavesOut)
{
    // Extended, the arc is its whole ellipse, and so runs together with the ellipse, or with another arc of it, round
    // the slow turn at the seam that the arc itself leaves out.
    const OdGeEllipArc3d ellipse({}, {1, 0, 0}, {0, 1, 0}, 10, 0.05);
    const OdGeEllipArc3d arc(ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(), 10, 0.05, kPi - 1, kPi + 1);
    const OdGeEllipArc3d roundTheSeam(ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(), 10, 0.05, -1, 1);
    EXPECT_EQ(arc.intersectWith(ellipse, OdGe::kExtendThis).size(), 0u);
    EXPECT_EQ(arc.intersectWith(roundTheSeam, OdGe::kExtendBoth).size(), 0u);
}

TEST_F(Intersection, ANarrowEllipseOrArcExtendedOverAnArcOfItselfMeetsItNowhereRoundItsSlowTurns)
{
    // The curve that is extended is the one looked along to either side of a parallel meeting: round the ellipse's
    // slow turns the step its speed gives there lands far along it, beyond the other arc, so that the look must go
    // along the ellipse there too, past the extended curve's own ends where they lie within the stride.
    const OdGeEllipArc3d ellipse({}, {1, 0, 0}, {0, 1, 0}, 10, 0.05);
    const auto arcOf = [&](double from, double to) {
        return OdGeEllipArc3d(ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(), 10, 0.05, from, to);
    };
    const struct {
        const char* name;
        OdGeEllipArc3d extended, other;
    } cases[]{{"the ellipse over an arc round its seam", ellipse, arcOf(-1, 1)},
              {"the ellipse over an arc round its other end", ellipse, arcOf(kPi - 1, kPi + 1)},
              {"the ellipse over an arc up to its seam", ellipse, arcOf(kTwoPi - 1, kTwoPi)},
              {"an arc round one end over one round the other end", arcOf(kPi - 1, kPi + 1), arcOf(-1, 1)},
              {"an arc over a shorter one round the same end", arcOf(-1, 1), arcOf(-0.3, 0.3)}};
    for (const auto& [name, extended, other] : cases) {
        for (const double distance : {0.0, 1e3}) {
            const OdGeMatrix3d place = motion(distance);
            const OdGeCurve3dPtr first = extended.transformed(place), second = other.transformed(place);
            EXPECT_EQ(first->intersectWith(*second, OdGe::kExtendThis).size(), 0u) << name << ", moved " << distance;
            EXPECT_EQ(second->intersectWith(*first, OdGe::kExtendOther).size(), 0u) << name << ", moved " << distance;
        }
    }
}

TEST_F(Intersection, AnExtendedLineLaidAlongAStraightSplineMeetsItNowhereEitherWayRound)
{
    // The spline lies on the line's extension, far along it for a segment, and at its own parameters far from the
    // origin for an endless line; either way round, and wherever the figure lies.
    const OdGeNurbCurve3d straight(1, OdGeKnotVector(), OdGePoint3dArray{{3, 0, 0}, {8, 0, 0}});
    const OdGeLineSeg3d segment({0, 0, 0}, {1, 0, 0}), shortSegment({0, 0, 0}, {0.1, 0, 0});
    const OdGeLine3d line(OdGePoint3d(-50, 0, 0), OdGeVector3d(1, 0, 0));
    const std::pair<const char*, const OdGeCurve3d*> lines[]{
        {"a segment", &segment}, {"a short segment", &shortSegment}, {"an endless line", &line}};
    for (const auto& [name, straightLine] : lines) {
        for (const double distance : {0.0, 1e3}) {
            const OdGeMatrix3d place = motion(distance);
            const OdGeCurve3dPtr first = straightLine->transformed(place), spline = straight.transformed(place);
            EXPECT_EQ(first->intersectWith(*spline, OdGe::kExtendThis).size(), 0u) << name << ", moved " << distance;
            EXPECT_EQ(spline->intersectWith(*first, OdGe::kExtendOther).size(), 0u) << name << ", moved " << distance;
        }
    }
}
