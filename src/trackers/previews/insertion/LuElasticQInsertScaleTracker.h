#pragma once

#include "trackers/previews/insertion/LuElasticQInsertTracker.h"

/// Scales the block about the insertion point by the cursor's offset from it in the working plane: the x offset for
/// x and z, the y offset for y, each times the base scale. The point inserted by stays where it is.
class CLuElasticQInsertScaleTracker : public CLuElasticQInsertTracker {
public:
    CLuElasticQInsertScaleTracker(CLuDocument* doc, OdDbObjectId& blockId, const OdGePoint3d& insertionPoint,
                                  double rotation, double scale);

    void setValue(const OdGePoint3d& cursor) override;

protected:
    double baseScale() const { return m_baseScale; }

private:
    double m_baseScale;
};
