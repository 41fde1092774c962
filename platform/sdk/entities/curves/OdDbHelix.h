#pragma once

#include "sdk/entities/curves/OdDbSpline.h"

/// A spline that remembers the helix it was made as. Its one grip, at the foot of the axis, moves it whole.
class OdDbHelix : public OdDbSpline {
    ODRX_DECLARE_MEMBERS(OdDbHelix);

    double turns() const { return m_turns; }
    double turnHeight() const { return m_turnHeight; }
    bool isRightHanded() const { return m_rightHanded; }

    /// Scaled unevenly, the copy is a plain spline.
    OdResult getTransformedCopy(const OdGeMatrix3d& matrix, OdDbEntityPtr& copy) const override;
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    void describe(OdDbFiler& filer) override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    std::int32_t m_majorRelease = 29;
    std::int32_t m_maintenanceRelease = 63;
    OdGePoint3d m_axisPoint;
    OdGePoint3d m_startPoint{1, 0, 0};
    OdGeVector3d m_axis = OdGeVector3d::kZAxis;
    double m_topRadius = 1;
    double m_turns = 1;
    double m_turnHeight = 1;
    bool m_rightHanded = true;
    std::int8_t m_constraint = 1;
};

using OdDbHelixPtr = OdSmartPtr<OdDbHelix>;
