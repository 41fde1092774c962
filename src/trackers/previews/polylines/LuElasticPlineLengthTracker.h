#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// A segment in a fixed direction, in plane coordinates, as long as the cursor is far from the last vertex.
class CLuElasticPlineLengthTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineLengthTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                 const OdGeVector3d& direction);

    void setValue(const OdGePoint3d& cursor) override;

private:
    OdGeVector2d m_direction;
};
