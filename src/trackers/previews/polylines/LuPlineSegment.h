#pragma once

#include "sdk/geometry/OdGePoint2d.h"

#include <optional>

/// The segment that continues a polyline from its last vertex, and the ways of constructing one. Points are in the
/// polyline's plane; angles are in radians, counter-clockwise.
struct LuPlineSegment {
    OdGePoint2d end;
    double bulge = 0;

    static LuPlineSegment withAngle(const OdGePoint2d& end, double includedAngle);
    /// Leaves the start along the tangent. An end straight behind the start, which no arc reaches, gives a line.
    static LuPlineSegment tangentTo(const OdGePoint2d& start, const OdGeVector2d& tangent, const OdGePoint2d& end);
    static LuPlineSegment aroundCenter(const OdGePoint2d& start, const OdGePoint2d& center, double includedAngle);
    /// Counter-clockwise, as far as the ray from the centre through `toward`.
    static LuPlineSegment aroundCenterToward(const OdGePoint2d& start, const OdGePoint2d& center,
                                             const OdGePoint2d& toward);
    /// The lesser counter-clockwise arc; a line when the end is out of the radius's reach.
    static LuPlineSegment withRadius(const OdGePoint2d& start, double radius, const OdGePoint2d& end);
    /// Nothing when the three points lie in a row.
    static std::optional<LuPlineSegment> through(const OdGePoint2d& start, const OdGePoint2d& onArc,
                                                 const OdGePoint2d& end);

    /// The turn from one direction to another, in [0, 2 pi).
    static double turn(const OdGeVector2d& from, const OdGeVector2d& to);

    /// The unit vector in which the segment arrives at its end.
    OdGeVector2d endTangent(const OdGePoint2d& start) const;
};
