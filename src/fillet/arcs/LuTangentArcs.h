#pragma once

#include "sdk/geometry/OdGeCircArc3d.h"

#include <vector>

/// The circles of a given radius that touch a circle and another circle or a line in its plane.
namespace LuTangentArcs {

/// Lengths, radii and sines within this count as zero.
inline constexpr double kZero = 1e-10;

struct Touch {
    OdGePoint3d center;
    OdGePoint3d onFirst;
    OdGePoint3d onSecond;
};

/// An endless line.
struct Line {
    OdGePoint3d point;
    /// Of unit length.
    OdGeVector3d direction;
};

/// An offset is the fillet radius, negative for a fillet that touches that circle from within or encloses it.
/// Arcs count as their whole circles. None for circles that share no plane.
std::vector<Touch> betweenCircles(const OdGeCircArc3d& first, double firstOffset, const OdGeCircArc3d& second,
                                  double secondOffset);

/// Inside the circle when the line is picked inside it, and on the side of the line on which the circle is picked;
/// in the order of the line's direction. With a radius of 0, the places where the two cross.
std::vector<Touch> betweenCircleAndLine(const OdGeCircArc3d& circle, const Line& line, const OdGePoint3d& pickOnCircle,
                                        const OdGePoint3d& pickOnLine, double radius);

/// The shorter arc between the touching points, counter-clockwise about the normal. A half turn starts on the first.
OdGeCircArc3d shorterArc(const Touch& touch, double radius, const OdGeVector3d& normal);

/// The arcs that run from the first touching point to the second: the shorter one, or both half turns.
std::vector<OdGeCircArc3d> arcsFromFirst(const Touch& touch, double radius, const OdGeVector3d& normal);

/// The way in which an arc's circle runs at a point on it.
OdGeVector3d directionAt(const OdGeCircArc3d& arc, const OdGePoint3d& point);

} // namespace LuTangentArcs
