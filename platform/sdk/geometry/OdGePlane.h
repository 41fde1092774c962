#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <optional>

/// A plane with a coordinate system of two unit axes at right angles. Where the arguments span no plane, the missing
/// directions are chosen by the arbitrary-axis rule, so a plane is always valid.
class OdGePlane {
public:
    static const OdGePlane kXYPlane;

    constexpr OdGePlane() = default;
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) { set(origin, normal); }
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
    {
        set(origin, uAxis, vAxis);
    }
    OdGePlane(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint)
    {
        set(uPoint, origin, vPoint);
    }

    /// A plane that holds all the points, with its normal up rather than down, or nothing. For points in a row it
    /// is the most level of the many.
    static std::optional<OdGePlane> through(const OdGePoint3dArray& points, const OdGeTol& tol = OdGeContext::gTol);

    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
    OdGePlane& set(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint);

    OdGePoint3d pointOnPlane() const { return m_origin; }
    OdGeVector3d xAxis() const { return m_xAxis; }
    OdGeVector3d yAxis() const { return m_normal.crossProduct(m_xAxis); }
    OdGeVector3d normal() const { return m_normal; }
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;

    OdGePoint3d evalPoint(const OdGePoint2d& param) const { return m_origin + (m_xAxis * param.x + yAxis() * param.y); }
    /// The plane coordinates of a point's projection.
    OdGePoint2d paramOf(const OdGePoint3d& point) const;
    double signedDistanceTo(const OdGePoint3d& point) const { return (point - m_origin).dotProduct(m_normal); }
    /// False when the direction is parallel to the plane.
    bool project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projected,
                 const OdGeTol& tol = OdGeContext::gTol) const;

    bool operator==(const OdGePlane&) const = default;
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGePlane& other, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCoplanarTo(const OdGePlane& other, const OdGeTol& tol = OdGeContext::gTol) const;

private:
    OdGePoint3d m_origin;
    OdGeVector3d m_xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};

inline constexpr OdGePlane OdGePlane::kXYPlane{};
