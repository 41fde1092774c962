#include "CornerTest.h"

#include "fillet/LuFilletEngine.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "support/sdk/RandomRounds.h"

namespace {

using namespace testing;

/// In the order in which the fillets take them.
enum Kind { kLine, kArc, kEllipticalArc, kSpline, kKinds };

constexpr const char* kKindNames[] = {"line", "arc", "elliptical arc", "spline"};

constexpr int pairOf(Kind first, Kind second)
{
    return first * kKinds + second;
}

/// A curve through the origin along the x axis, and a point on it, ahead or behind.
struct PickedCurve {
    OdDbCurvePtr curve;
    OdGePoint3d pick;
};

/// Two curves that cross at a corner, each picked on one side of it, near or far. An arc ends a little beyond its
/// pick, so that its whole circle or ellipse often crosses the other curve again where nothing is drawn.
class CrossingPair {
public:
    explicit CrossingPair(unsigned seed) : m_random(seed) {}

    double between(double low, double high) { return std::uniform_real_distribution(low, high)(m_random); }
    double sign() { return between(-1, 1) < 0 ? -1 : 1; }

    /// Its parameter grows along the x axis. `ahead` says on which side of the origin the pick lies, `toPick` how far.
    PickedCurve curve(Kind kind, bool ahead, double toPick)
    {
        const OdDbCurvePtr curve = aroundTop(kind, ahead, toPick);
        // The top of an arc lies in what is drawn of it; a spline is taken anywhere near its middle.
        const OdGePoint3d aim = kind == kSpline ? OdGePoint3d(between(-2, 2), 6, 0) : OdGePoint3d(0, 100, 0);
        OdGePoint3d top, pick;
        double atTop = 0;
        odCheck(curve->getClosestPointTo(aim, top));
        odCheck(curve->getDistAtPoint(top, atTop));
        odCheck(curve->getPointAtDist(atTop + (ahead ? toPick : -toPick), pick));
        OdGeVector3d tangent;
        odCheck(curve->getFirstDeriv(top, tangent));
        OdGeMatrix3d toOrigin = OdGeMatrix3d::rotation(-std::atan2(tangent.y, tangent.x), OdGeVector3d::kZAxis) *
                                OdGeMatrix3d::translation(-top.asVector());
        if (sign() < 0)
            toOrigin = OdGeMatrix3d::rotation(kPi, OdGeVector3d::kXAxis) * toOrigin;
        odCheck(curve->transformBy(toOrigin));
        return {curve, toOrigin * pick};
    }

    /// Anywhere, in any plane, at any size.
    OdGeMatrix3d placement()
    {
        return OdGeMatrix3d::translation({between(-1e4, 1e4), between(-1e4, 1e4), between(-100, 100)}) *
               OdGeMatrix3d::rotation(between(0, kTwoPi), OdGeVector3d::kZAxis) *
               OdGeMatrix3d::rotation(sign() < 0 ? 0 : between(-1, 1), OdGeVector3d::kXAxis) *
               OdGeMatrix3d::scaling(std::pow(10, between(-1, 2)));
    }

private:
    /// Angles on either side of the top of a circle or an ellipse: a little behind, and beyond the pick ahead.
    std::pair<double, double> span(double radius, bool ahead, double toPick)
    {
        const double behind = between(1.2, 3) / radius, beyond = (toPick + between(0.5, 3)) / radius;
        return ahead ? std::pair(kHalfPi - behind, kHalfPi + beyond) : std::pair(kHalfPi - beyond, kHalfPi + behind);
    }

    OdDbCurvePtr aroundTop(Kind kind, bool ahead, double toPick)
    {
        switch (kind) {
        case kLine:
            return makeLine({-12, 0}, {12, 0});
        case kArc: {
            const double radius = between(6, 12);
            const auto [from, to] = span(radius, ahead, toPick);
            return makeArc({0, 0}, radius, from, to);
        }
        case kEllipticalArc: {
            const double minor = between(5, 9);
            const OdDbEllipsePtr ellipse = makeEllipse({0, 0}, between(10, 15), minor);
            // Round the top the parameter runs at least as fast as the minor radius.
            const auto [from, to] = span(minor, ahead, toPick);
            ellipse->setStartParam(from);
            ellipse->setEndParam(to);
            return ellipse;
        }
        default:
            return makeSpline({near(-16, 0), near(-8, 0), near(0, 0), near(8, 0), near(16, 0)});
        }
    }

    TestPoint near(double x, double y) { return {x + between(-1, 1), y + between(-1, 1)}; }

    std::mt19937 m_random;
};

/// Whether the fillet is that of the crossing where the curves are drawn, however far off the picks are. Lines and
/// arcs with each other, and a line with an elliptical arc, take the fillet nearest to the picks wherever it is.
bool drawnCrossingDecides(Kind first, Kind second)
{
    return second == kSpline || (second == kEllipticalArc && first != kLine);
}

class RandomPairs : public CornerTest {
protected:
    /// As a host's command does: lines and arcs through the engine, the rest through the helper's own constructions.
    void fillet(Kind firstKind, OdDbObjectId first, const OdGePoint3d& pick1, Kind secondKind, OdDbObjectId second,
                const OdGePoint3d& pick2, double radius, bool firstPickChooses)
    {
        if (secondKind <= kArc) {
            database()->set(OdVar::FILLETRAD, radius);
            CLuFilletEngine engine(document, space, {first, second}, {pick1, pick2});
            engine.FilletEntities();
            return;
        }
        helper.m_dRadius = radius;
        const OdDbCurvePtr a = curve(first), b = curve(second);
        switch (pairOf(firstKind, secondKind)) {
        case pairOf(kLine, kEllipticalArc):
            return helper.FilletLinearElliptical(a, b, pick1, pick2);
        case pairOf(kLine, kSpline):
            return helper.FilletLinearSpline(a, b, pick1, pick2);
        case pairOf(kArc, kEllipticalArc):
            return helper.FilletCircularEllipse(a, b, pick1, pick2);
        case pairOf(kArc, kSpline):
            return helper.FilletCircularSpline(a, b, pick1, pick2);
        case pairOf(kEllipticalArc, kEllipticalArc):
            return helper.FilletEllipses(a, b, pick1, pick2, firstPickChooses);
        case pairOf(kEllipticalArc, kSpline):
            return helper.FilletEllipseSpline(a, b, pick1, pick2, !firstPickChooses);
        default:
            return helper.FilletSplines(a, b, pick1, pick2);
        }
    }
};

TEST_F(RandomPairs, EveryTwoKindsThatCrossGetOneArcOfTheRadiusTangentToBothDrawnCurvesInTheirCorner)
{
    const int rounds = randomRounds(12);
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        for (int firstKind = kLine; firstKind < kKinds; ++firstKind) {
            for (int secondKind = firstKind; secondKind < kKinds; ++secondKind) {
                const Kind kinds[] = {Kind(firstKind), Kind(secondKind)};
                const unsigned seed = unsigned((round * kKinds + firstKind) * kKinds + secondKind);
                SCOPED_TRACE(Message() << kKindNames[firstKind] << " with " << kKindNames[secondKind] << ", seed "
                                       << seed);
                CrossingPair random(seed);
                const OdGeMatrix3d placement = random.placement();
                const double unit = placement.scale(), radius = random.between(0.1, 0.5) * unit;
                const double tolerance = 1e-7 * unit;
                const OdGePoint3d corner = placement.getCsOrigin();

                clear();
                OdDbObjectId ids[2];
                OdGePoint3d picks[2];
                OdGeVector3d towardsPick[2];
                for (const int i : {0, 1}) {
                    const OdGeMatrix3d turned =
                        placement *
                        OdGeMatrix3d::rotation(i * random.sign() * random.between(1, 2.1), OdGeVector3d::kZAxis);
                    const bool ahead = random.sign() > 0;
                    const double toPick = random.between(1.5, drawnCrossingDecides(kinds[0], kinds[1]) ? 10 : 3);
                    const auto [curve, pick] = random.curve(kinds[i], ahead, toPick);
                    odCheck(curve->transformBy(turned));
                    towardsPick[i] = turned.getCsXAxis() * (ahead ? 1 : -1);
                    picks[i] = turned * pick;
                    ids[i] = drawing.add(curve);
                }
                fillet(kinds[0], ids[0], picks[0], kinds[1], ids[1], picks[1], radius, random.sign() > 0);

                ASSERT_EQ(drawing.entities().size(), 3u) << history();
                const OdDbArcPtr made = OdDbArc::cast(newest());
                ASSERT_TRUE(made) << describeEntity(newest());
                const OdGeCircArc3d arc = made->geometry();
                EXPECT_NEAR(arc.radius(), radius, tolerance);
                EXPECT_LT(arc.center().distanceTo(corner), 2 * unit) << "in the corner of the picks";
                for (const int i : {0, 1}) {
                    SCOPED_TRACE(kKindNames[kinds[i]]);
                    const OdDbCurvePtr trimmed = ids[i].openAs<OdDbCurve>();
                    EXPECT_FALSE(OdDbEllipse::cast(trimmed) && kinds[i] == kArc) << "an arc stays an arc";
                    // The drawn curve itself touches the arc at one of its ends, and runs along it there.
                    OdGePoint3d contact;
                    OdGeVector3d along;
                    odCheck(trimmed->getClosestPointTo(arc.center(), contact));
                    odCheck(trimmed->getFirstDeriv(contact, along));
                    EXPECT_NEAR(contact.distanceTo(arc.center()), radius, tolerance);
                    EXPECT_THAT(contact, AnyOf(IsNear(arc.startPoint(), tolerance), IsNear(arc.endPoint(), tolerance)));
                    EXPECT_NEAR(along.normal().dotProduct((contact - arc.center()).normal()), 0, 1e-6);
                    EXPECT_GT((contact - corner).dotProduct(towardsPick[i]), 0) << "on the side of the pick";
                    EXPECT_THAT(trimmed, PassesThrough({picks[i]}, tolerance)) << "the picked part is kept";
                    EXPECT_THAT(trimmed, Not(PassesThrough({corner}, tolerance))) << "the corner is cut off";
                }
            }
        }
    }
}

} // namespace
