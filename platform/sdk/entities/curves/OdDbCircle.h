#pragma once

#include "sdk/entities/curves/OdDbCircularCurve.h"

/// A circle. Its grips are the centre and the four quadrants.
class OdDbCircle : public OdDbCircularCurve {
    ODRX_DECLARE_MEMBERS(OdDbCircle);

    OdGeCircArc3d geometry() const override;
    bool isClosed() const override { return true; }
    OdResult reverseCurve() override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    void describe(OdDbFiler& filer) override;
};

using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
