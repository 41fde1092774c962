#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// The polyline as it is, whatever the cursor does.
class CLuElasticPlinePreviewTracker : public CLuElasticPlineTracker {
public:
    using CLuElasticPlineTracker::CLuElasticPlineTracker;

    void setValue(const OdGePoint3d& cursor) override;
};
