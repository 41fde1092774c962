#pragma once

#include "sdk/entities/curves/polylines/OdDbVertex.h"

/// A vertex of a polygon mesh.
class OdDbPolygonMeshVertex : public OdDbVertex {
    ODRX_DECLARE_MEMBERS(OdDbPolygonMeshVertex);

    void describe(OdDbFiler& filer) override;
};

using OdDbPolygonMeshVertexPtr = OdSmartPtr<OdDbPolygonMeshVertex>;
