#pragma once

#include "trackers/previews/insertion/LuElasticImageTracker.h"

/// The outline of an image of fixed scale and rotation, with its lower left corner at the cursor.
class CLuElasticImageFixedTracker : public CLuElasticImageTracker {
public:
    CLuElasticImageFixedTracker(CLuEdInputTracker* parent, CLuDocument* doc, const OdGePoint3d& insertionPoint,
                                double width, double height, double scale, double rotation);

    void setValue(const OdGePoint3d& cursor) override;

private:
    OdGePoint3d m_lastPoint;
    double m_scale;
    double m_rotation;
};
