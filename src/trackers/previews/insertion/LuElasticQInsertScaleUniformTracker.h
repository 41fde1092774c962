#pragma once

#include "trackers/previews/insertion/LuElasticQInsertScaleTracker.h"

/// Scales the block alike in all directions, about its position, by the cursor's distance from there times the base
/// scale.
class CLuElasticQInsertScaleUniformTracker : public CLuElasticQInsertScaleTracker {
public:
    CLuElasticQInsertScaleUniformTracker(CLuDocument* doc, OdDbObjectId& blockId, const OdGePoint3d& insertionPoint,
                                         double rotation, double scale);

    void setValue(const OdGePoint3d& cursor) override;
};
