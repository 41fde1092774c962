#pragma once

#include "sdk/entities/curves/polylines/OdDb2dVertex.h"
#include "sdk/entities/curves/polylines/OdDbPlanarPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyType.h"
#include "sdk/entities/curves/polylines/OdDbVertexOwner.h"

/// A planar polyline whose vertices are objects. A spline-fit one runs through its fit vertices.
class OdDb2dPolyline : public OdDbVertexOwner<OdDbPlanarPolyline, OdDb2dVertex> {
    ODRX_DECLARE_MEMBERS(OdDb2dPolyline);

    OdDb::Poly2dType polyType() const { return m_type; }
    /// Says how the vertices came about, and leaves them as they are.
    void setPolyType(OdDb::Poly2dType type);
    void makeClosed() { setClosed(true); }

    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;

protected:
    Vertices vertices(VertexSet set) const override;
    void replaceVertices(VertexSet set, const Vertices& vertices) override;
    bool isSplineFit() const override { return m_type >= OdDb::k2dQuadSplinePoly; }

private:
    std::vector<VertexPtr> open(VertexSet set, OdDb::OpenMode mode) const;

    OdDb::Poly2dType m_type = OdDb::k2dSimplePoly;
    /// What a file gives for vertices without widths of their own; zero once they have got them.
    double m_defaultStartWidth = 0;
    double m_defaultEndWidth = 0;
};

using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
