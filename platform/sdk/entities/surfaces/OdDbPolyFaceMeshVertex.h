#pragma once

#include "sdk/entities/curves/polylines/OdDbVertex.h"

/// A vertex of a polyface mesh.
class OdDbPolyFaceMeshVertex : public OdDbVertex {
    ODRX_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex);

    void describe(OdDbFiler& filer) override;
};

using OdDbPolyFaceMeshVertexPtr = OdSmartPtr<OdDbPolyFaceMeshVertex>;
