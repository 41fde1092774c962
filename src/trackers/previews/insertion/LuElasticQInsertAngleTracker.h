#pragma once

#include "trackers/previews/insertion/LuElasticQInsertTracker.h"

/// Turns the block about the insertion point, towards the cursor in the working plane. The point inserted by stays
/// where it is.
class CLuElasticQInsertAngleTracker : public CLuElasticQInsertTracker {
public:
    CLuElasticQInsertAngleTracker(CLuDocument* doc, OdDbObjectId& blockId, OdGeScale3d scale,
                                  const OdGePoint3d& insertionPoint);

    void setValue(const OdGePoint3d& cursor) override;
};
