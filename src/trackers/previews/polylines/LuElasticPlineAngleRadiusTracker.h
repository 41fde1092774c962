#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// An arc with a fixed included angle and chord length, whose chord points at the cursor.
/// The start is in world coordinates.
class CLuElasticPlineAngleRadiusTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineAngleRadiusTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                      double includedAngle, const OdGePoint3d& start, double chordLength);

    void setValue(const OdGePoint3d& cursor) override;

private:
    OdGePoint2d m_start;
    double m_chordLength;
};
