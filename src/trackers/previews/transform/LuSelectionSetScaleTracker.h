#pragma once

#include "trackers/previews/transform/LuSelectionSetTransformTracker.h"

/// Scales the selection about the base point by the cursor's distance from it, measured in reference lengths.
class CLuSelectionSetScaleTracker : public CLuSelectionSetTransformTracker {
public:
    CLuSelectionSetScaleTracker(CLuDocument* document, const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint,
                                double referenceLength);

    void setValue(const OdGePoint3d& point) override;
    /// Drawn for each view, since a spline is cut to what its view shows.
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override;

private:
    double m_dReferenceLength;
};
