#pragma once

#include "sdk/entities/surfaces/OdDbQuadrilateral.h"

/// A triangle or quadrilateral in space, drawn by its visible sides, or as a surface for a view that shades
/// where no side is hidden. Side i
/// runs from vertex i to the next.
class OdDbFace : public OdDbQuadrilateral {
    ODRX_DECLARE_MEMBERS(OdDbFace);

    OdResult getVertexAt(int index, OdGePoint3d& point) const { return getCorner(index, point); }
    OdResult setVertexAt(int index, const OdGePoint3d& point) { return setCorner(index, point); }
    bool isEdgeVisibleAt(int index) const { return !(m_hiddenSides & bitOf(index)); }
    void setEdgeVisibleAt(int index, bool visible);

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;

private:
    static int bitOf(int side);
    /// Filled, of its distinct corners; false for a face that bounds no area.
    bool drawSurface(OdGiWorldDraw& draw) const;

    std::int16_t m_hiddenSides = 0;
};

using OdDbFacePtr = OdSmartPtr<OdDbFace>;
