#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <optional>

class OdGePlane;

/// An ellipse or an elliptical arc in some plane, and the ways of constructing one. Angles count from the major axis.
struct LuEllipseShape {
    OdGePoint3d center;
    OdGeVector3d majorAxis;
    double ratio = 1;
    double startAngle = 0;
    double endAngle = kTwoPi;

    /// From one half-axis, as a direction and a length, and the length of the other. The longer is the major one.
    static LuEllipseShape fromAxes(const OdGePoint3d& center, const OdGeVector3d& axis, double radius,
                                   double otherRadius, const OdGeVector3d& normal);
    /// The circle on the major axis, seen after it has turned about that axis.
    static LuEllipseShape turnedCircle(const OdGePoint3d& center, const OdGeVector3d& majorAxis, double angle);
    /// A circle as it shows on a face of an isometric drawing.
    static LuEllipseShape isometricCircle(const OdGePoint3d& center, const OdGeVector3d& direction, double radius);
    /// The direction of that circle's major axis on the left (0), top (1) or right (2) face.
    static std::optional<OdGeVector3d> isometricDirection(int face, const OdGePlane& plane);

    /// False when it has shrunk to a line or a point.
    bool isValid(const OdGeVector3d& normal) const;
    /// The direction of a point from the centre, in [0, 2 pi).
    double angleOf(const OdGePoint3d& point, const OdGePlane& plane) const;
};
