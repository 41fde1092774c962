/*
 * Declares a point entity that stores a position, a normal and a thickness, and overrides the
 * entity queries that depend on them. The setters go through the source file, where each asserts
 * write access before it changes a field.
 */
#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbFileForm.h"

/// A point, shown as the drawing's point mode asks. With a thickness it is a line along its normal.
class OdDbPoint : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbPoint);

    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                            OdGePoint3dArray& points) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    OdGePoint3d m_position;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    // Passed to the filer together with m_normal whenever the normal is described.
    OdDbFileForm<OdGeVector3d> m_normalInFile;
    // Measured along m_normal from the position, with its sign. Zero means a bare point, and no
    // line is drawn.
    double m_thickness = 0;
};

using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
