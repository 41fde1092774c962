#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// An arc about a centre, whose included angle is the cursor's direction from there, counted from the working
/// plane's x axis. The centre and the vector are in plane coordinates.
class CLuElasticPlineCenterAngleTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineCenterAngleTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                      const OdGePoint3d& center, const OdGeVector3d& startToCenter);

    void setValue(const OdGePoint3d& cursor) override;

protected:
    CLuElasticPlineCenterAngleTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                      const OdGePoint3d& center, const OdGeVector3d& startToCenter, MovingVertex kind);

private:
    OdGePoint2d m_start;
    OdGePoint2d m_center;
};
