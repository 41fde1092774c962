#pragma once

#include "sdk/geometry/OdGeCurve3d.h"

/// What lines, rays and segments share.
class OdGeLinearEnt3d : public OdGeCurve3d {
public:
    /// The point at parameter 0.
    OdGePoint3d pointOnLine() const { return m_origin; }
    /// A unit vector, or zero when the two defining points coincide.
    OdGeVector3d direction() const { return m_step.normal(); }
    OdGePlane getPerpPlane(const OdGePoint3d& through) const { return {through, m_step}; }
    bool isParallelTo(const OdGeLinearEnt3d& other, const OdGeTol& tol = OdGeContext::gTol) const;

    using OdGeCurve3d::intersectWith;
    std::optional<OdGePoint3d> intersectWith(const OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeCurvePoint evaluate(double param) const override { return {m_origin + m_step * param, m_step, {}}; }
    bool isClosed(const OdGeTol& = OdGeContext::gTol) const override { return false; }
    double closestParamTo(const OdGePoint3d& point, bool extend = false) const override;
    OdGeDoubleArray perpendicularParams(const OdGePoint3d& from) const override;
    OdGeDoubleArray tangentParams(const OdGePoint3d&) const override { return {}; }
    double lengthBetween(double from, double to) const override;
    /// A straight piece encloses nothing with its chord.
    double signedArea(const OdGeVector3d&) const override { return 0; }
    OdGeExtents3d getGeomExtents() const override;
    std::optional<OdGePlane> plane(const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeDoubleArray sampleParams(double) const override { return breakParams(); }
    /// A ray turns round at its origin.
    OdGeCurve3d& reverseParam() override;
    OdGeCurve3d& transformBy(const OdGeMatrix3d& matrix) override;
    /// With an infinite parameter it is a ray, which points away from the finite one.
    OdGeCurve3dPtr subCurve(double from, double to) const override;
    OdGeNurbCurve3d toNurbs() const override;
    std::vector<OdGeCurve3dPtr> offset(double distance, const OdGeVector3d& normal) const override;

protected:
    OdGeLinearEnt3d(const OdGePoint3d& origin, const OdGeVector3d& step) : m_origin(origin), m_step(step) {}
    double advance(double from, double length) const override;

private:
    OdGePoint3d m_origin;
    OdGeVector3d m_step; ///< From parameter 0 to 1.
};
