#pragma once

#include "sdk/geometry/OdGeCurve3d.h"
#include "sdk/geometry/OdGeKnotVector.h"

/// What a spline is to pass through.
struct OdGeFitData {
    OdGePoint3dArray points;
    /// Directions of travel. A zero vector leaves that end free.
    OdGeVector3d startTangent;
    OdGeVector3d endTangent;
    OdGe::KnotParameterization knots = OdGe::kChord;
    /// Returns smoothly to the first point, which need not be repeated. The tangents are then ignored.
    bool periodic = false;
};

/// A spline. It is always valid: it has degree + 1 more knots than control points, clamped or not, and either no
/// weights or a positive one for each control point.
class OdGeNurbCurve3d final : public OdGeCurve3d {
public:
    static constexpr int kMaxDegree = 25;

    /// The unit segment along the x axis.
    OdGeNurbCurve3d();
    /// Throws what `set` returns.
    OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                    const OdGeDoubleArray& weights = {}, bool periodic = false);

    /// Without knots they are spaced evenly. A periodic spline may also come with the knots of one period, one more
    /// than its control points, which are then wrapped round. Unusable data gives eInvalidInput and changes nothing.
    [[nodiscard]] OdResult set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                               const OdGeDoubleArray& weights = {}, bool periodic = false);
    /// Becomes the cubic through the points, with a knot at each. Fewer than two distinct points, or a number that is
    /// not finite, gives eInvalidInput and changes nothing.
    [[nodiscard]] OdResult interpolate(const OdGeFitData& fit);
    /// The points at the knots and the end tangents: fit data for a spline of much the same shape.
    OdGeFitData toFitData() const;

    int degree() const { return m_degree; }
    bool isRational() const { return !m_weights.empty(); }
    /// Closed, and meant to run on across its seam.
    bool isPeriodic() const { return m_periodic; }
    const OdGeKnotVector& knots() const { return m_knots; }
    const OdGePoint3dArray& controlPoints() const { return m_points; }
    const OdGeDoubleArray& weights() const { return m_weights; }
    int numControlPoints() const { return m_points.size(); }
    OdGePoint3d controlPointAt(int index) const { return m_points[index]; }
    void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                           OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;
    bool isLinear(const OdGeTol& tol = OdGeContext::gTol) const;

    /// Drops all outside the two parameters, which keep their meaning. Throws eDegenerateGeometry if nothing is left.
    OdGeNurbCurve3d& hardTrimByParams(double from, double to);
    /// Adds a spline that shares an end with this one, which keeps its direction. Throws eInvalidInput if none is
    /// shared.
    OdGeNurbCurve3d& joinWith(const OdGeNurbCurve3d& other, const OdGeTol& tol = OdGeContext::gTol);
    /// An open spline becomes the periodic one on the same control points.
    OdGeNurbCurve3d& makeClosed();
    /// Where the curve crosses or touches itself, the seam aside. `param` is the smaller parameter.
    std::vector<OdGeIntersection3d> selfIntersections(const OdGeTol& tol = OdGeContext::gTol) const;

    OdGe::EntityId type() const override { return OdGe::kNurbCurve3d; }
    OdGeCurve3dPtr copy() const override { return std::make_unique<OdGeNurbCurve3d>(*this); }
    OdGeInterval interval() const override { return {m_knots[m_degree], m_knots[m_points.size()]}; }
    /// Beyond the interval a periodic spline repeats, and any other stays at its end.
    OdGeCurvePoint evaluate(double param) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeDoubleArray breakParams() const override;
    /// Its normal points up rather than down.
    std::optional<OdGePlane> plane(const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeNurbCurve3d& reverseParam() override;
    OdGeNurbCurve3d& transformBy(const OdGeMatrix3d& matrix) override;
    OdGeCurve3dPtr subCurve(double from, double to) const override;
    OdGeNurbCurve3d toNurbs() const override { return *this; }

private:
    void append(const OdGeNurbCurve3d& next);

    int m_degree = 1;
    bool m_periodic = false;
    OdGeKnotVector m_knots;
    OdGePoint3dArray m_points;
    OdGeDoubleArray m_weights;
};
