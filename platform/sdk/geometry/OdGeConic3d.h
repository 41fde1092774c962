#pragma once

#include "sdk/geometry/OdGeCurve3d.h"

/// What circular and elliptical arcs share. The parameter is an angle, counter-clockwise about the normal: the point
/// is the centre plus its cosine times the first semi-axis plus its sine times the second.
class OdGeConic3d : public OdGeCurve3d {
public:
    OdGePoint3d center() const { return m_frame.pointOnPlane(); }
    OdGeVector3d normal() const { return m_frame.normal(); }
    double startAng() const { return m_start; }
    /// From the start angle to one turn beyond it.
    double endAng() const { return m_end; }
    double sweep() const { return m_end - m_start; }
    /// An end before the start is taken on the next turn. Equal angles give an arc of no length.
    void setAngles(double start, double end);
    /// The same place as `angle`, on the turn that the arc lies in, or nearest to it.
    double paramOfAngle(double angle) const;
    /// Whether the point, seen along the normal, lies inside the whole circle or ellipse and not on it.
    bool isInside(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeInterval interval() const override { return {m_start, m_end}; }
    OdGeCurvePoint evaluate(double param) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeDoubleArray breakParams() const override;
    OdGeDoubleArray tangentParams(const OdGePoint3d& from) const override;
    double signedArea(const OdGeVector3d& normal) const override;
    OdGeExtents3d getGeomExtents() const override;
    std::optional<OdGePlane> plane(const OdGeTol& = OdGeContext::gTol) const override { return m_frame; }
    OdGeDoubleArray sampleParams(double deviation) const override;
    /// Turns the normal over and keeps the first axis.
    OdGeCurve3d& reverseParam() override;
    OdGeCurve3dPtr transformed(const OdGeMatrix3d& matrix) const override;
    OdGeCurve3dPtr subCurve(double from, double to) const override;
    OdGeNurbCurve3d toNurbs() const override;

protected:
    OdGeConic3d(const OdGePlane& frame, double xRadius, double yRadius, double start, double end);

    const OdGePlane& frame() const { return m_frame; }
    double xRadius() const { return m_xRadius; }
    double yRadius() const { return m_yRadius; }
    /// The parameters of those of the angles that lie on the arc, in curve order.
    OdGeDoubleArray paramsOnArc(std::initializer_list<double> angles) const;

private:
    OdGePlane m_frame;
    double m_xRadius = 1;
    double m_yRadius = 1;
    double m_start = 0;
    double m_end = kTwoPi;
};
