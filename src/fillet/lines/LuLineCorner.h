#pragma once

#include "fillet/LuFilletChamferHelper.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeLinearEnt2d.h"

#include <memory>
#include <optional>

/// The plane geometry of a fillet or chamfer between two segments, rays or lines.
namespace LuLines {

using Result = CLuFilletChamferHelper::LinePairResult;
using LinearPtr = std::unique_ptr<OdGeLinearEnt2d>;

/// Sizes and parameters within this of each other are equal.
inline constexpr double kMargin = 1e-10;

/// Where a corner meets one of its two entities.
struct Leg {
    OdGePoint2d point;
    /// The unit direction from there into the part that is kept.
    OdGeVector2d keep;
    /// That part, once the corner has been trimmed.
    LinearPtr kept{};

    bool runsAlong(const OdGeLinearEnt2d& entity) const { return entity.direction().isCodirectionalTo(keep); }
};

/// An arc or a straight line that leads from the first leg to the second.
struct Corner {
    Result result = Result::kNoResult;
    Leg first{};
    Leg second{};
    /// None for a chamfer and for a sharp corner.
    std::optional<OdGeCircArc2d> arc{};

    bool isBuilt() const { return result == Result::kSuccess || result == Result::kDivergent; }
    bool isSharp() const { return !arc && first.point.distanceTo(second.point) <= kMargin; }
    double bulge() const { return arc ? arc->bulge() : 0; }
    /// Makes it lead the other way.
    void reverse();
};

struct ChamferSize {
    bool byAngle = false;
    /// From the corner along the first entity, and without an angle along the second.
    double distance1 = 0;
    double distance2 = 0;
    double angle = 0;
};

// Each pick chooses the side of the corner that is kept of its entity.

/// Parallel entities get a half circle, whatever the radius, at the end of the first that is nearer to its pick.
Corner fillet(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
              const OdGePoint2d& pick2, double radius);
Corner chamfer(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
               const OdGePoint2d& pick2, const ChamferSize& size);
/// Gives both legs their kept parts, or neither, and the corner a new result.
void trim(Corner& corner, const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2);

/// Where the unbounded lines through the two entities cross.
std::optional<OdGePoint2d> crossing(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2);

} // namespace LuLines
