#pragma once

#include "sdk/entities/curves/polylines/OdDbVertexOwner.h"
#include "sdk/entities/surfaces/OdDbFace.h"

/// Vertices, which are its grips, followed by the face records that join them. Each face has properties of its own.
class OdDbPolyFaceMesh : public OdDbVertexOwner<OdDbEntity, OdDbVertex> {
    ODRX_DECLARE_MEMBERS(OdDbPolyFaceMesh);

    /// Into faces. A record that names a vertex the mesh lacks gives none.
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    std::vector<VertexPtr> openCorners(OdDb::OpenMode mode = OdDb::kForRead) const;
};

using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
