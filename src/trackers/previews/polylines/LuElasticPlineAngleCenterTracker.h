#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// An arc about the cursor with a fixed included angle. The start is in plane coordinates.
class CLuElasticPlineAngleCenterTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineAngleCenterTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                      double includedAngle, const OdGePoint3d& start);

    void setValue(const OdGePoint3d& cursor) override;

private:
    OdGePoint2d m_start;
    double m_includedAngle;
};
