#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// A segment to the cursor with the bulge and the widths of the polyline's last vertex.
class CLuElasticPlineConstantTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineConstantTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source);

    void setValue(const OdGePoint3d& cursor) override;
};
