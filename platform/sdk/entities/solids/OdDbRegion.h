#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGePlane.h"

/// A flat area within a loop of lines and arcs, with holes. Like a solid, it has a record type of our own.
class OdDbRegion : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbRegion);

    struct Vertex {
        OdGePoint2d point;
        /// Of the segment to the next vertex.
        double bulge = 0;
    };
    /// Closed, in either sense, in the coordinates of the plane.
    using Loop = std::vector<Vertex>;

    /// In the coordinates that they were asked in.
    struct AreaProperties {
        double perimeter = 0;
        double area = 0;
        OdGePoint2d centroid;
        /// About the x axis and about the y axis.
        double momentsOfInertia[2] = {};
        /// Minus the integral of xy, as in the inertia tensor.
        double productOfInertia = 0;
    };

    /// One region for each closed loop that the curves make in a plane, end to end within the global point tolerance,
    /// appended in no database. Curves that branch or stay open give none. Ellipses and splines are followed by short
    /// lines. eInvalidInput for an element that is no curve or curves that lie in no one plane; eNotApplicable when
    /// no loop closes.
    static OdResult createFromCurves(const OdArray<OdRxObjectPtr>& curves, OdArray<OdRxObjectPtr>& regions);

    /// The first loop is the outline. The others are holes, which must lie inside it and apart.
    void setLoops(const OdGePlane& plane, std::vector<Loop> loops);
    bool isNull() const { return m_loops.empty(); }

    double getArea() const;
    double getPerimeter() const;
    /// eInvalidInput unless the axes lie in the region's plane, eDegenerateGeometry when it has no area.
    OdResult getAreaProp(const OdGePlane& axes, AreaProperties& properties) const;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    std::vector<Edge> edges() const override;
    /// One grip, which moves the whole.
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    std::vector<std::shared_ptr<const OdGeCurve3d>> curvesOf(const Loop& loop) const;

    OdGePlane m_plane;
    std::vector<Loop> m_loops;
};

using OdDbRegionPtr = OdSmartPtr<OdDbRegion>;
