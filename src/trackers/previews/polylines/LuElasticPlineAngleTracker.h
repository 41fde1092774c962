#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// An arc to the cursor with a fixed included angle.
class CLuElasticPlineAngleTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineAngleTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                double includedAngle);

    void setValue(const OdGePoint3d& cursor) override;
};
