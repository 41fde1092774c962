#pragma once

#include "sdk/entities/curves/OdDbEndlessLine.h"

/// A line that has a start and no end.
class OdDbRay : public OdDbEndlessLine {
    ODRX_DECLARE_MEMBERS(OdDbRay);

    OdDbCurvePath path() const override;
    OdResult extend(bool atStart, const OdGePoint3d& toPoint) override;
    /// A ray cannot run towards its base point: eNotApplicable.
    OdResult reverseCurve() override;
    void describe(OdDbFiler& filer) override;
};

using OdDbRayPtr = OdSmartPtr<OdDbRay>;
