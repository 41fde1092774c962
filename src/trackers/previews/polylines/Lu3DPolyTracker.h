#pragma once

#include "sdk/database/OdDbDatabase.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "trackers/previews/LuChainedPreview.h"

#include <vector>

/// Shows the 3D polyline through the vertices placed so far, and leaves following the cursor to its parent.
class CLu3DPolyTracker : public CLuChainedPreview {
public:
    /// The vertices must be in no drawing. The preview's polyline takes them as its own.
    CLu3DPolyTracker(CLuEdInputTracker* parent, const std::vector<OdDb3dPolylineVertexPtr>& vertices,
                     OdDbDatabasePtr database);

    void setValue(const OdGePoint3d& cursor) override { passToParent(cursor); }
    bool subWorldDraw(OdGiWorldDraw* draw) const override { return drawWithParent(draw, {m_polyline.get()}); }

private:
    OdDb3dPolylinePtr m_polyline = OdDb3dPolyline::createObject();
};
