#pragma once

#include "sdk/entities/curves/polylines/OdDbVertex.h"

/// A vertex of a 3D polyline.
class OdDb3dPolylineVertex : public OdDbVertex {
    ODRX_DECLARE_MEMBERS(OdDb3dPolylineVertex);

    void describe(OdDbFiler& filer) override;
};

using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;
