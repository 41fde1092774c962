#pragma once

#include "sdk/entities/surfaces/OdDbQuadrilateral.h"

/// What a solid and a trace share: a filled figure in a plane. The corners zigzag, so the fourth lies next to the
/// second and the third next to the first.
class OdDbFilledQuadrilateral : public OdDbQuadrilateral {
public:
    OdResult getPointAt(int index, OdGePoint3d& point) const { return getCorner(index, point); }
    OdResult setPointAt(int index, const OdGePoint3d& point) { return setCorner(index, point); }
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);

    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;

protected:
    Corners outline() const override { return {m_corners[0], m_corners[1], m_corners[3], m_corners[2]}; }
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdDbFileForm<OdGeVector3d> m_normalInFile;
    double m_thickness = 0;
};
