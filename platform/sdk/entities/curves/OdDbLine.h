/*
 * Declares the line as an extruded curve whose whole shape is two points, which the setters,
 * extending, reversing and grip edits change directly.
 */
#pragma once

#include "sdk/entities/curves/OdDbExtrudedCurve.h"

/// A straight segment. Its grips are the start, the end and the middle.
class OdDbLine : public OdDbExtrudedCurve {
    ODRX_DECLARE_MEMBERS(OdDbLine);

    OdGePoint3d startPoint() const { return m_start; }
    void setStartPoint(const OdGePoint3d& point);
    OdGePoint3d endPoint() const { return m_end; }
    void setEndPoint(const OdGePoint3d& point);

    OdDbCurvePath path() const override;
    // Positive distances go to the left of the direction from start to end, seen against the
    // normal. Gives eDegenerateGeometry and appends nothing when that side is undefined.
    OdResult getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const override;
    // Moves only the chosen end, and onto the line's own course, so the direction is not bent
    // towards a point lying beside it.
    OdResult extend(bool atStart, const OdGePoint3d& toPoint) override;
    OdResult reverseCurve() override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    OdDbCurvePtr subCurve(double from, double to) const override;

private:
    OdGePoint3d m_start;
    OdGePoint3d m_end;
};

using OdDbLinePtr = OdSmartPtr<OdDbLine>;
