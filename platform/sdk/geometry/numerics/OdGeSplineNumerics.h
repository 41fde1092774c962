#pragma once

#include "sdk/geometry/OdGeNurbCurve3d.h"

/// The spline algorithms that Open CASCADE does for us. Its exceptions come out as eDegenerateGeometry.
namespace OdGe {

/// The same curve over a part of its interval, with clamped ends and at least its own degree.
OdGeNurbCurve3d clampedPart(const OdGeNurbCurve3d& curve, const OdGeInterval& part, int degree);

/// A point or a derivative that a spline is to have at a parameter.
struct SplineCondition {
    double param = 0;
    int order = 0;
    OdGeVector3d value;
};

/// The control points that meet the conditions, one for each. The conditions come in the order of the control points
/// that they mostly bear on.
OdGeVector3dArray solveControlPoints(int degree, const OdGeDoubleArray& knots,
                                     const std::vector<SplineCondition>& conditions);

/// A parameter on each of two curves.
struct ParamPair {
    double first = 0;
    double second = 0;
};

/// Roughly where two splines may meet. Every true meeting is among them; the rest only look like one from some side.
std::vector<ParamPair> roughMeetings(const OdGeNurbCurve3d& first, const OdGeNurbCurve3d& second);
/// The same for one spline with itself. The joints between its spans are among them.
std::vector<ParamPair> roughSelfMeetings(const OdGeNurbCurve3d& curve);

} // namespace OdGe
