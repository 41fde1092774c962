#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// The lesser counter-clockwise arc of a fixed radius to the cursor; a line when that is out of reach.
/// The start is in plane coordinates.
class CLuElasticPlineArcRadiusTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineArcRadiusTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                    double radius, const OdGePoint3d& start);

    void setValue(const OdGePoint3d& cursor) override;

private:
    OdGePoint2d m_start;
    double m_radius;
};
