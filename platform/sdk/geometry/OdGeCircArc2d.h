#pragma once

#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeCurve2d.h"

/// A circle or an arc in the plane. Angles count from the reference vector in the direction of travel, so on a
/// clockwise arc they count clockwise.
class OdGeCircArc2d final : public OdGeLifted<OdGeCircArc2d, OdGeCircArc3d, OdGe::kCircArc2d> {
public:
    using OdGeLifted::OdGeLifted;
    OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle = 0, double endAngle = kTwoPi,
                  const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool clockwise = false)
        : OdGeLifted(OdGeCircArc3d(OdGePoint3d(center), {0, 0, clockwise ? -1.0 : 1.0}, OdGeVector3d(refVec), radius,
                                   startAngle, endAngle))
    {}
    /// Nothing when the segment is straight or has no length.
    static std::optional<OdGeCircArc2d> fromBulge(const OdGePoint2d& start, const OdGePoint2d& end, double bulge)
    {
        return std::optional<OdGeCircArc2d>(OdGeCircArc3d::fromBulge(OdGePoint3d(start), OdGePoint3d(end), bulge));
    }

    OdGePoint2d center() const { return lifted().center().convert2d(); }
    double radius() const { return lifted().radius(); }
    OdGeVector2d refVec() const { return lifted().refVec().convert2d(); }
    double startAng() const { return lifted().startAng(); }
    double endAng() const { return lifted().endAng(); }
    double sweep() const { return lifted().sweep(); }
    double bulge() const { return lifted().bulge(); }
    bool isClockWise() const { return lifted().normal().z < 0; }
    bool isInside(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return lifted().isInside(OdGePoint3d(point), tol);
    }

    void setRadius(double radius) { editLifted().setRadius(radius); }
    void setAngles(double start, double end) { editLifted().setAngles(start, end); }
};
