#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// A counter-clockwise arc about a centre, as far as the ray through the cursor. All is in plane coordinates.
class CLuElasticPlineCenterTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineCenterTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                 const OdGePoint3d& center, const OdGeVector3d& startToCenter);

    void setValue(const OdGePoint3d& cursor) override;

private:
    OdGePoint2d m_start;
    OdGePoint2d m_center;
};
