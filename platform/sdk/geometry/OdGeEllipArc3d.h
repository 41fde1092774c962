#pragma once

#include "sdk/geometry/OdGeConic3d.h"

class OdGeCircArc3d;

/// An ellipse or an arc of one. Its "angles" are parameters, which equal the angle at the centre only on the axes.
class OdGeEllipArc3d final : public OdGeConic3d {
public:
    OdGeEllipArc3d() : OdGeConic3d({}, 1, 1, 0, kTwoPi) {}
    /// The axes give only directions.
    OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle = 0, double endAngle = kTwoPi);
    explicit OdGeEllipArc3d(const OdGeCircArc3d& arc);
    /// The arc `center + u cos t + v sin t` for any two vectors, on its true axes, the longer one the major.
    /// Nothing when the vectors are parallel.
    static std::optional<OdGeEllipArc3d> fromConjugateAxes(const OdGePoint3d& center, const OdGeVector3d& u,
                                                           const OdGeVector3d& v, double start = 0,
                                                           double end = kTwoPi);

    /// Unit vectors.
    OdGeVector3d majorAxis() const { return frame().xAxis(); }
    OdGeVector3d minorAxis() const { return frame().yAxis(); }
    double majorRadius() const { return xRadius(); }
    double minorRadius() const { return yRadius(); }
    bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const
    {
        return std::abs(xRadius() - yRadius()) <= tol.equalPoint();
    }

    OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }
    OdGeCurve3dPtr copy() const override { return std::make_unique<OdGeEllipArc3d>(*this); }
    double closestParamTo(const OdGePoint3d& point, bool extend = false) const override;
    /// Takes any affine matrix that does not flatten the ellipse.
    OdGeEllipArc3d& transformBy(const OdGeMatrix3d& matrix) override;
};
