#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// An arc to the cursor that leaves the last vertex along a tangent.
/// The tangent is in plane coordinates, the start in world coordinates.
class CLuElasticPlineArcTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineArcTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                              const OdGeVector3d& tangent, const OdGePoint3d& start);

    void setValue(const OdGePoint3d& cursor) override;

private:
    bool continuesStraightTo(const OdGePoint3d& cursor) const;

    OdGeVector2d m_tangent;
    OdGePoint2d m_start;
};
