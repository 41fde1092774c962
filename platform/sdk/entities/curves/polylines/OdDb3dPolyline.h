#pragma once

#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/entities/curves/polylines/OdDb3dPolylineVertex.h"
#include "sdk/entities/curves/polylines/OdDbPolyType.h"
#include "sdk/entities/curves/polylines/OdDbVertexOwner.h"

/// Straight segments in space between vertex objects, which are its grips. A spline-fit one runs through its fit
/// vertices and has the control vertices as grips.
class OdDb3dPolyline : public OdDbVertexOwner<OdDbCurve, OdDb3dPolylineVertex> {
    ODRX_DECLARE_MEMBERS(OdDb3dPolyline);

    OdDb::Poly3dType polyType() const { return m_type; }
    /// Says how the vertices came about, and leaves them as they are.
    void setPolyType(OdDb::Poly3dType type);
    bool isClosed() const override { return m_closed; }
    void setClosed(bool closed);
    void makeClosed() { setClosed(true); }

    /// The points that the curve runs through.
    OdGePoint3dArray points() const { return positionsOf(openShownVertices()); }
    /// Appends a new vertex.
    void appendPoint(const OdGePoint3d& point);

    OdDbCurvePath path() const override;
    /// Only a planar one has parallels.
    OdResult getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const override;
    OdResult extend(bool atStart, const OdGePoint3d& toPoint) override;
    OdResult reverseCurve() override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    bool subLoaded() override { return !openVertices().empty(); }

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    OdDbCurvePtr subCurve(double from, double to) const override;

private:
    void refit();

    OdDb::Poly3dType m_type = OdDb::k3dSimplePoly;
    bool m_closed = false;
};

using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;
