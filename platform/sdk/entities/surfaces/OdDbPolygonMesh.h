#pragma once

#include "sdk/entities/curves/polylines/OdDbVertexOwner.h"
#include "sdk/entities/surfaces/OdDbPolygonMeshVertex.h"

/// A net of M rows with N vertices each, which are its grips. A smoothed mesh shows the finer net of its fit vertices
/// and can only be moved whole.
class OdDbPolygonMesh : public OdDbVertexOwner<OdDbEntity, OdDbPolygonMeshVertex> {
    ODRX_DECLARE_MEMBERS(OdDbPolygonMesh);

    void setSize(int m, int n);
    bool isMClosed() const;
    bool isNClosed() const;
    void setClosed(bool inM, bool inN);

    /// Into faces.
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    std::vector<Edge> edges() const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    bool subLoaded() override { return !shownRows().empty(); }

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    /// The complete rows, with the first point or row repeated where the mesh is closed.
    std::vector<OdGePoint3dArray> shownRows() const;
    /// The rows, then the columns.
    std::vector<OdGePoint3dArray> threads() const;
    bool isSmoothed() const;

    std::int16_t m_flags = 0;
    std::int16_t m_rows = 0;
    std::int16_t m_columns = 0;
    std::int16_t m_smoothRows = 0;
    std::int16_t m_smoothColumns = 0;
    std::int16_t m_smoothing = 0;
};

using OdDbPolygonMeshPtr = OdSmartPtr<OdDbPolygonMesh>;
