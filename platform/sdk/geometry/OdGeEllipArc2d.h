/*
 * Planar ellipses and elliptical arcs are held as an OdGeEllipArc3d, which does the geometry. The
 * getters read it through lifted() and drop z from points and vectors, while setAngles goes
 * through editLifted().
 */
#pragma once

#include "sdk/geometry/OdGeCurve2d.h"
#include "sdk/geometry/OdGeEllipArc3d.h"

/// An ellipse or an arc of one in the plane. It runs from its major axis towards its minor one, either way round.
class OdGeEllipArc2d final : public OdGeLifted<OdGeEllipArc2d, OdGeEllipArc3d, OdGe::kEllipArc2d> {
public:
    using OdGeLifted::OdGeLifted;
    OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle = 0, double endAngle = kTwoPi)
        : OdGeLifted(OdGeEllipArc3d(OdGePoint3d(center), OdGeVector3d(majorAxis), OdGeVector3d(minorAxis), majorRadius,
                                    minorRadius, startAngle, endAngle))
    {}

    OdGePoint2d center() const { return lifted().center().convert2d(); }
    OdGeVector2d majorAxis() const { return lifted().majorAxis().convert2d(); }
    OdGeVector2d minorAxis() const { return lifted().minorAxis().convert2d(); }
    double majorRadius() const { return lifted().majorRadius(); }
    double minorRadius() const { return lifted().minorRadius(); }
    // Start and end are ellipse parameters, not angles measured at the centre: with radii 4 and 2,
    // parameter pi/4 gives (2.83, 1.41), which lies at about 26.6 degrees.
    double startAng() const { return lifted().startAng(); }
    double endAng() const { return lifted().endAng(); }
    double sweep() const { return lifted().sweep(); }
    // Seen from above, a curve whose normal points down runs clockwise.
    bool isClockWise() const { return lifted().normal().z < 0; }
    bool isInside(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return lifted().isInside(OdGePoint3d(point), tol);
    }

    void setAngles(double start, double end) { editLifted().setAngles(start, end); }
};
