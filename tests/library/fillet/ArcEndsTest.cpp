/*
 * Pins down how the fillet engine moves the ends of an arc and how it tells the two sides of a
 * line apart. The arc tests start from the quarter of the unit circle between 0 and 90 degrees and
 * hand updateArc a new end point together with a pick, a fillet or both. Since updateArc changes
 * the arc it is given, the table tests build a fresh one for each row, and a matcher then reads
 * back the two end angles. The line tests work on bare points.
 */
#include "fillet/LuFilletEngine.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// A point of the unit circle round the origin, or of a larger one.
OdGePoint3d at(double degrees, double radius = 1)
{
    const double angle = OdGe::toRadians(degrees);
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

/// The quarter of the unit circle from 0 to 90 degrees.
OdDbArcPtr quarter()
{
    return makeArc({0, 0}, 1, 0, OdGe::toRadians(90));
}

/// A fillet of radius 0.5 that touches the unit circle from outside at an angle, and runs from there a further
/// 30 degrees round its own centre, one way or the other.
OdDbArcPtr filletTouchingAt(double degrees, bool startsThere)
{
    // From the fillet's centre, 1 + 0.5 = 1.5 away from the origin, the tangent point lies
    // straight back towards the origin. For 30 degrees that is 210, so the fillet runs from 210 to
    // 240 or from 180 to 210.
    const double facing = degrees + 180;
    return startsThere ? makeArc(at(degrees, 1.5), 0.5, OdGe::toRadians(facing), OdGe::toRadians(facing + 30))
                       : makeArc(at(degrees, 1.5), 0.5, OdGe::toRadians(facing - 30), OdGe::toRadians(facing));
}

MATCHER_P2(Spans, from, to, "an arc from " + PrintToString(from) + " to " + PrintToString(to) + " degrees")
{
    // Angles are brought into 0 to 360, so an arc that starts at -30 degrees is compared as 330.
    const auto degrees = [](double radians) { return std::fmod(OdGe::toDegrees(radians) + 360, 360); };
    *result_listener << "which spans " << degrees(arg->startAngle()) << " to " << degrees(arg->endAngle());
    return std::abs(degrees(arg->startAngle()) - from) < 1e-6 && std::abs(degrees(arg->endAngle()) - to) < 1e-6;
}

TEST(ArcEnds, KeepThePartOnThePicksSideOfANewEnd)
{
    struct Case {
        const char* name;
        OdGePoint3d point;
        OdGePoint3d pick;
        double start;
        double end;
    };
    // Only the point's direction from the centre counts, so radius 3 or 0.2 makes no difference.
    // The arc may also grow: a point at 120 with the pick at 10 moves the end from 90 to 120. A
    // pick exactly at the point keeps the part after it.
    const Case cases[] = {
        {"pick before the point", at(30), at(10), 0, 30},
        {"pick beyond the point", at(30), at(60), 30, 90},
        {"pick at the point", at(30), at(30), 30, 90},
        {"point outside the circle", at(30, 3), at(10), 0, 30},
        {"point inside the circle", at(60, 0.2), at(80), 60, 90},
        {"point past the end", at(120), at(10), 0, 120},
        {"point before the start", at(-30), at(80), 330, 90},
        {"point past the end and off the circle", at(120, 2), at(89), 0, 120},
    };
    for (const Case& row : cases) {
        const OdDbArcPtr arc = quarter();
        CLuFilletEngine::updateArc(arc, row.point, row.pick);
        EXPECT_THAT(arc, Spans(row.start, row.end)) << row.name;
    }
}

TEST(ArcEnds, FollowAFilletSmoothlyAtItsTangentPoint)
{
    struct Case {
        const char* name;
        double tangent;
        bool filletStartsThere;
        double start;
        double end;
    };
    // A fillet runs counter-clockwise round its own centre, which at the tangent point is
    // clockwise as seen from the origin. The part from 90 down to 30 therefore flows into a fillet
    // that starts there, and a fillet that ends there flows into the part from 30 down to 0.
    const Case cases[] = {
        {"fillet leaves the tangent point", 30, true, 30, 90},
        {"fillet comes to the tangent point", 30, false, 0, 30},
    };
    for (const Case& row : cases) {
        const OdDbArcPtr byTangent = quarter();
        const OdDbArcPtr byPick = quarter();
        const OdDbArcPtr fillet = filletTouchingAt(row.tangent, row.filletStartsThere);

        CLuFilletEngine::updateArc(byTangent, fillet, at(row.tangent));
        // The pick at 45 alone would keep 30 to 90, so the second row shows that the fillet's
        // direction outweighs it.
        CLuFilletEngine::updateArc(byPick, fillet, at(row.tangent), at(45));

        EXPECT_THAT(byTangent, Spans(row.start, row.end)) << row.name;
        EXPECT_THAT(byPick, Spans(row.start, row.end)) << row.name << ", with a pick";
    }
}

TEST(ArcEnds, GrowToAFilletBeyondThemAtTheEndOfThePicksHalf)
{
    struct Case {
        const char* name;
        double pick;
        double start;
        double end;
    };
    // The fillet touches the circle at 120 degrees, beyond the arc's end.
    const Case cases[] = {
        {"pick on the first half", 20, 120, 90},
        {"pick just before the middle", 40, 120, 90},
        {"pick at the middle", 45, 0, 120},
        {"pick on the second half", 70, 0, 120},
    };
    // The fillet is the same in all rows, so the pick alone changes the outcome. Before the middle
    // at 45 degrees the start moves to 120, and the arc then sweeps 330 degrees round to 90; from
    // the middle on, the end moves from 90 to 120.
    for (const Case& row : cases) {
        const OdDbArcPtr arc = quarter();
        CLuFilletEngine::updateArc(arc, filletTouchingAt(120, true), at(120), at(row.pick));
        EXPECT_THAT(arc, Spans(row.start, row.end)) << row.name;
    }
}

TEST(ArcEnds, StayWhenTheFilletDoesNotEndSmoothlyAtThePoint)
{
    // Both calls work on this one arc, and the check at the end covers them. The first fillet
    // passes the tangent point at 210 degrees, halfway between its ends; the second reaches (1, 0)
    // heading along x, at right angles to the arc.
    const OdDbArcPtr arc = quarter();

    // The tangent point is no end of the fillet.
    CLuFilletEngine::updateArc(arc, makeArc(at(30, 1.5), 0.5, OdGe::toRadians(200), OdGe::toRadians(220)), at(30),
                               at(45));
    // The fillet ends at the point, but crosses the arc there.
    CLuFilletEngine::updateArc(
        arc, makeArc(at(0, 1) + OdGeVector3d(0, 0.5, 0), 0.5, OdGe::toRadians(250), OdGe::toRadians(270)), at(0),
        at(45));

    EXPECT_THAT(arc, Spans(0, 90));
}

TEST(SideOfALine, IsThatOfTheReferenceOrOnTheLine)
{
    const OdGePoint3d a(0, 0, 0);
    const OdGePoint3d b(10, 0, 0);
    const OdGePoint3d reference(3, 2, 0);
    struct Case {
        OdGePoint3d point;
        bool sameSide;
    };
    // The line counts as endless, so a point at x = -40 still has a side, and a point exactly on
    // it counts as being on the same side.
    const Case cases[] = {{{5, 1, 0}, true}, {{-40, 0.01, 0}, true}, {{5, -1, 0}, false}, {{5, 0, 0}, true}};
    for (const Case& row : cases)
        EXPECT_EQ(CLuFilletEngine::lineIsPointOnSameSide(a, b, reference, row.point, nullptr, nullptr), row.sameSide)
            << row.point.y;

    OdGeVector3d along;
    OdGeVector3d across;
    // The vectors describe the reference, not the tested point: from the first argument (10, 0) it
    // is 7 back to the foot at (3, 0), then 2 across to (3, 2).
    CLuFilletEngine::lineIsPointOnSameSide(b, a, reference, {5, 1, 0}, &along, &across);
    EXPECT_THAT(OdGePoint3d::kOrigin + along, IsNear({-7, 0}));
    EXPECT_THAT(OdGePoint3d::kOrigin + across, IsNear({0, 2}));
    EXPECT_FALSE(CLuFilletEngine::lineIsPointOnSameSide(a, a, reference, reference, nullptr, nullptr))
        << "a line of no length has no sides";
}

TEST(SideOfALine, NamesTheEndOnThePicksSide)
{
    const OdGePoint3d start(0, 0, 0);
    const OdGePoint3d end(10, 0, 0);
    const OdGePoint3d reference(4, 0, 0);

    // Addresses are compared because the result refers to one of the arguments itself, so a caller
    // must keep them alive while using it. The pick at 1 lies before the reference at 4, the one
    // at 6 beyond it.
    EXPECT_EQ(&CLuFilletEngine::lineGetSelPointStartEnd(start, end, reference, {1, 0, 0}), &start);
    EXPECT_EQ(&CLuFilletEngine::lineGetSelPointStartEnd(start, end, reference, {6, 0, 0}), &end);
}

} // namespace
