#pragma once

#include "sdk/entities/curves/OdDbExtrudedCurve.h"
#include "sdk/graphics/OdGiGeometry.h"

class OdDbBulgeChain;

/// What the lightweight and the 2D polyline share: a chain of lines and arcs in the plane system of the normal.
/// They differ only in how they keep their vertices, which are also their grips.
class OdDbPlanarPolyline : public OdDbExtrudedCurve {
public:
    using Vertex = OdGiPolyline::Vertex;
    using Vertices = OdArray<Vertex>;

    double elevation() const { return m_elevation; }
    void setElevation(double elevation);
    bool isClosed() const override { return m_closed; }
    void setClosed(bool closed);
    /// The dashes of the linetype run on round the vertices.
    bool hasPlinegen() const { return m_plinegen; }
    void setPlinegen(bool plinegen);

    /// The system in which the vertices are given.
    OdGePlane plane() const;
    /// The vertices that the curve runs through.
    OdDbBulgeChain chain() const;
    /// Takes everything of another polyline but its identity and its extended data.
    void setFrom(const OdDbPlanarPolyline& source);

    OdDbCurvePath path() const override;
    OdResult getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const override;
    OdResult extend(bool atStart, const OdGePoint3d& toPoint) override;
    OdResult reverseCurve() override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    /// Arcs that are scaled unevenly make the copy a spline.
    OdResult getTransformedCopy(const OdGeMatrix3d& matrix, OdDbEntityPtr& copy) const override;
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

protected:
    /// These differ only for a spline-fit polyline, which shows its fit vertices and is edited by its control ones.
    enum class VertexSet { All, Shown, Editable };

    virtual Vertices vertices(VertexSet set) const = 0;
    virtual void replaceVertices(VertexSet set, const Vertices& vertices) = 0;
    virtual bool isSplineFit() const { return false; }

    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    OdDbCurvePtr subCurve(double from, double to) const override;
    /// Group 70, with the bits that the class adds to those for closing and for the linetype.
    void describeFlags(OdDbFiler& filer, int& otherFlags);

    double m_elevation = 0;

private:
    void setFrom(const OdDbPlanarPolyline& model, const OdDbBulgeChain& shape);
    OdDbCurvePtr polylineOf(const OdDbBulgeChain& shape) const;
    OdDbEntityPtr segmentEntity(const OdGeCurve3d& segment) const;

    bool m_closed = false;
    bool m_plinegen = false;
};
