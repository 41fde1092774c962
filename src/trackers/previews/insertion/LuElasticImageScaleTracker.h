#pragma once

#include "trackers/previews/insertion/LuElasticImageTracker.h"

/// The outline of an image at the insertion point, scaled by the cursor's distance from there.
class CLuElasticImageScaleTracker : public CLuElasticImageTracker {
public:
    CLuElasticImageScaleTracker(CLuEdInputTracker* parent, CLuDocument* doc, const OdGePoint3d& insertionPoint,
                                double width, double height, double rotation);

    void setValue(const OdGePoint3d& cursor) override;

private:
    double m_rotation;
};
