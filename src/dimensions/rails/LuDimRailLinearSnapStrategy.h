#pragma once

#include "dimensions/rails/LuDimRailSnapStrategy.h"

namespace LuDimRail {

/// The rails of a rotated or aligned dimension, and of the text of a radial or diametric one: lines parallel to the
/// dimension line, the first at the first offset beyond the measured objects and the others a step apart, and the
/// dimension lines of other dimensions that run parallel.
class LinearSnapStrategy : public SnapStrategy {
public:
    LinearSnapStrategy(const CLuDatabase* database, const OdGePlane& plane, const OdArray<OdDbObjectId>& objects);

    /// Takes a dimension, once; anything else is ignored.
    void AppendObject(const OdDbObjectId& id) override;
    const OdArray<OdDbObjectId>& GetObjects() const override { return m_snapObjects; }
    void ClearObjects() override { m_snapObjects.clear(); }
    /// Drops the other dimensions when the direction of the rails has turned.
    bool Init(OdSmartPtr<OdDbDimension> dimension) override;
    RailPtr CreateNearestRail(const OdGePoint3d& point, bool useBox) const override;
    RailPtr CreateRailFromObject(const OdDbObjectId& id) const override;

private:
    /// Where the line through the point along the rails' direction first meets the box's edges, nearest the point;
    /// none when it misses them.
    std::optional<OdGePoint2d> nearestOnBox(const OdGeExtents3d& box, const OdGePoint3d& point) const;
    /// A rail through a point, along a direction, both brought into the plane.
    RailPtr railThrough(const OdGePoint3d& point, const OdGeVector3d& along) const;

    /// Halfway between the measured points.
    OdGePoint3d m_origin;
    /// In the plane, at right angles to the dimension line: the way the rails step out.
    OdGeVector3d m_direction;
    /// How far the measured objects reach from the origin along the direction, and against it.
    double m_frontExtent = 0;
    double m_backExtent = 0;
    OdArray<OdDbObjectId> m_snapObjects;
};

} // namespace LuDimRail
