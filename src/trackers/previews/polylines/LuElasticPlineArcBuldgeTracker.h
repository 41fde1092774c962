#pragma once

#include "trackers/previews/polylines/LuElasticPlineTracker.h"

/// Bends the segment that starts at a vertex into the arc through the cursor. Its ends are in world coordinates.
class CLuElasticPlineArcBuldgeTracker : public CLuElasticPlineTracker {
public:
    CLuElasticPlineArcBuldgeTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                    int vertex, const OdGePoint3d& start, const OdGePoint3d& end);

    void setValue(const OdGePoint3d& cursor) override;

private:
    int m_vertex;
    OdGePoint3d m_start;
    OdGePoint3d m_end;
};
