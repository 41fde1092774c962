#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/entities/curves/OdDbCurve.h"

/// What a ray and a construction line share: a base point, a direction, and the distance as parameter.
/// The grips are the base point and one a unit along the direction.
class OdDbEndlessLine : public OdDbCurve {
public:
    OdGePoint3d basePoint() const { return m_base; }
    void setBasePoint(const OdGePoint3d& point);
    OdGeVector3d unitDir() const { return m_direction; }
    /// Takes a vector of any length; one of no length is ignored.
    void setUnitDir(const OdGeVector3d& direction);

    OdResult getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    OdDbCurvePtr subCurve(double from, double to) const override;
    void describeAs(const char* subclass, OdDbFiler& filer);

private:
    OdGePoint3d m_base;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
    OdDbFileForm<OdGeVector3d> m_directionInFile;
};
