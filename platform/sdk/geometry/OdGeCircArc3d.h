#pragma once

#include "sdk/geometry/OdGeConic3d.h"

/// A circle or an arc of one. Angles count from the reference vector. A negative radius is taken by its size.
class OdGeCircArc3d final : public OdGeConic3d {
public:
    OdGeCircArc3d() : OdGeCircArc3d({}, OdGeVector3d::kZAxis, 1) {}
    /// A whole circle, with its reference vector by the arbitrary-axis rule.
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                  double startAngle = 0, double endAngle = kTwoPi);

    /// The arc from `start` through `middle` to `end`. Its reference vector points to the start, and its normal to
    /// whichever side makes it counter-clockwise.
    OdGeCircArc3d& set(const OdGePoint3d& start, const OdGePoint3d& middle, const OdGePoint3d& end,
                       OdGe::ErrorCondition& status);
    /// The arc of a polyline segment in the plane of `normal`; a negative bulge turns the normal over. Nothing when
    /// the segment is straight or has no length.
    static std::optional<OdGeCircArc3d> fromBulge(const OdGePoint3d& start, const OdGePoint3d& end, double bulge,
                                                  const OdGeVector3d& normal = OdGeVector3d::kZAxis);

    double radius() const { return xRadius(); }
    OdGeVector3d refVec() const { return frame().xAxis(); }
    OdGeCircArc3d& setRadius(double radius);
    /// The tangent of a quarter of the sweep; negative when the arc runs clockwise about `planeNormal`.
    double bulge(const OdGeVector3d& planeNormal = OdGeVector3d::kZAxis) const;

    OdGe::EntityId type() const override { return OdGe::kCircArc3d; }
    OdGeCurve3dPtr copy() const override { return std::make_unique<OdGeCircArc3d>(*this); }
    double closestParamTo(const OdGePoint3d& point, bool extend = false) const override;
    OdGeDoubleArray perpendicularParams(const OdGePoint3d& from) const override;
    double lengthBetween(double from, double to) const override { return (to - from) * radius(); }
    /// Keeps the angles. A mirror image has its normal turned over.
    OdGeCircArc3d& transformBy(const OdGeMatrix3d& matrix) override;
    OdGeCurve3dPtr transformed(const OdGeMatrix3d& matrix) const override;
    std::vector<OdGeCurve3dPtr> offset(double distance, const OdGeVector3d& normal) const override;

private:
    double advance(double from, double length) const override;
    bool staysCircular(const OdGeMatrix3d& matrix) const;
};

namespace OdGe {

/// A polyline segment as an arc, or as a line segment where it is straight.
OdGeCurve3dPtr bulgeSegment(const OdGePoint3d& start, const OdGePoint3d& end, double bulge,
                            const OdGeVector3d& normal = OdGeVector3d::kZAxis);

} // namespace OdGe
