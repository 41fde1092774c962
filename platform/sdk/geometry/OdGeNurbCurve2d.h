/*
 * Presents a 3D spline as a planar one by forwarding to it. Calls that read go through lifted(),
 * and calls that change the curve through editLifted(). Points are converted on the way in and
 * out, while degree, knots and weights pass through as they are.
 */
#pragma once

#include "sdk/geometry/OdGeCurve2d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

/// A spline in the plane. It takes its data as OdGeNurbCurve3d does.
class OdGeNurbCurve2d final : public OdGeLifted<OdGeNurbCurve2d, OdGeNurbCurve3d, OdGe::kNurbCurve2d> {
public:
    using OdGeLifted::OdGeLifted;
    OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                    const OdGeDoubleArray& weights = {}, bool periodic = false);
    [[nodiscard]] OdResult set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                               const OdGeDoubleArray& weights = {}, bool periodic = false);

    int degree() const { return lifted().degree(); }
    bool isRational() const { return lifted().isRational(); }
    bool isPeriodic() const { return lifted().isPeriodic(); }
    const OdGeKnotVector& knots() const { return lifted().knots(); }
    const OdGeDoubleArray& weights() const { return lifted().weights(); }
    // Builds a new array on each call, unlike knots() and weights(), which return references. In a
    // loop, controlPointAt avoids the repeated conversion.
    OdGePoint2dArray controlPoints() const;
    int numControlPoints() const { return lifted().numControlPoints(); }
    OdGePoint2d controlPointAt(int index) const { return lifted().controlPointAt(index).convert2d(); }
    void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                           OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const;

    void makeClosed() { editLifted().makeClosed(); }
};
