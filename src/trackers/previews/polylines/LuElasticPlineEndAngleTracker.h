#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// A counter-clockwise arc about a centre, as far as the ray through the cursor. The closing segment of a closed
/// polyline bulges likewise. The points are in plane coordinates.
class CLuElasticPlineEndAngleTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineEndAngleTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                   const OdGePoint3d& start, const OdGePoint3d& center);

    void setValue(const OdGePoint3d& cursor) override;

private:
    OdGePoint2d m_start;
    OdGePoint2d m_center;
};
