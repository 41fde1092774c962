#pragma once

#include "sdk/geometry/OdGeCircArc3d.h"

#include <array>
#include <variant>

/// The fillet of any two curves in a plane, whose centre is a crossing of their offsets. Straight curves count as
/// endless and arcs as whole. Everything is in world coordinates.
namespace LuOffsetFillet {

struct PickedCurve {
    const OdGeCurve3d& curve;
    OdGePoint3d pick;
};

/// Which of several fillets the picks mean.
enum class Choice {
    // The curves need not cross.
    kCentreNearestBothPicks,
    kCentreNearestPickSegment,
    // These choose a crossing, and only a fillet of that corner will do.
    kCornerAlongFirst,
    kCornerAlongSecond,
    /// Also one that a spline would reach if it ran straight on.
    kCornerNearestPickSegment,
};

/// Where a fillet meets one of its curves.
struct Contact {
    OdGePoint3d point;
    /// The part that leads into the fillet is the one before the point.
    bool keepsStart = false;
};

struct Fillet {
    /// None for a sharp corner.
    std::optional<OdGeCircArc3d> arc;
    std::array<Contact, 2> contacts;
};

enum class Failure { kDegenerateCurve, kNoCorner, kRadiusDoesNotFit };

using Outcome = std::variant<Fillet, Failure>;

/// The plane that holds both curves, with the normal of the second where that is not straight.
std::optional<OdGePlane> commonPlane(const OdGeCurve3d& first, const OdGeCurve3d& second);

/// The fillet lies on that side of each curve on which the other was picked. A radius of zero gives the corner itself.
Outcome between(const PickedCurve& first, const PickedCurve& second, const OdGePlane& plane, double radius,
                Choice choice);

/// The shorter arc between the directions of two points, counter-clockwise about the normal.
OdGeCircArc3d shorterArc(const OdGePoint3d& centre, double radius, const OdGePoint3d& point1, const OdGePoint3d& point2,
                         const OdGeVector3d& normal);

/// How far apart two parameters are; on a closed curve, by the shorter way round.
double paramGap(const OdGeCurve3d& curve, double from, double to);

} // namespace LuOffsetFillet
