/*
 * Copies vertices, bulges and the closed flag between polylines and flat contours. Both polyline
 * types are read through the bulge chain of their common base in fill, while the way back always
 * writes an OdDbPolyline. The plane travels separately as a matrix: reading hands it out, and
 * writing applies it last.
 */
#include "kernel/geometry/LuPlineEx.h"

#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"

namespace LuPlineEx {
namespace {

FacetModeler::Result fill(const OdDbPlanarPolyline& polyline, FacetModeler::Contour2D& contour,
                          OdGeMatrix3d* planeMatrix)
{
    const OdDbBulgeChain chain = polyline.chain();
    // Tested before anything is written, so on erEmpty the caller's contour and matrix keep their
    // former values.
    if (chain.vertices().empty())
        return FacetModeler::erEmpty;
    contour.clear();
    for (const OdDbBulgeChain::Vertex& vertex : chain.vertices())
        contour.appendVertex(vertex.point, vertex.bulge);
    contour.setClosed(chain.isClosed());
    if (planeMatrix)
        *planeMatrix = OdGeMatrix3d::planeToWorld(polyline.plane());
    return FacetModeler::erOk;
}

} // namespace

FacetModeler::Result convertToAECGe(const OdDbPolyline* polyline, FacetModeler::Contour2D& contour,
                                    OdGeMatrix3d* planeMatrix, int)
{
    return polyline ? fill(*polyline, contour, planeMatrix) : FacetModeler::erFail;
}

FacetModeler::Result convertToAECGe(const OdDb2dPolyline* polyline, FacetModeler::Contour2D& contour,
                                    OdGeMatrix3d* planeMatrix, int)
{
    return polyline ? fill(*polyline, contour, planeMatrix) : FacetModeler::erFail;
}

FacetModeler::Result convertToDb(const FacetModeler::Contour2D& contour, OdSmartPtr<OdDbPolyline>& polyline,
                                 const OdGeMatrix3d* planeMatrix, int)
{
    if (contour.isEmpty())
        return FacetModeler::erEmpty;
    if (!polyline)
        polyline = OdDbPolyline::createObject();
    polyline->reset(false, 0);
    // A polyline passed in may still have a plane of its own. Normal and elevation are set back to
    // the world XY plane first, so that planeMatrix alone decides where the vertices end up.
    polyline->setNormal(OdGeVector3d::kZAxis);
    polyline->setElevation(0);
    for (unsigned vertex = 0; vertex < contour.numVerts(); ++vertex)
        polyline->addVertexAt(int(vertex), contour.getPointAt(vertex), contour.getBulgeAt(vertex));
    polyline->setClosed(contour.isClosed());
    // On erFail here the polyline has already lost its former vertices.
    if (planeMatrix && polyline->transformBy(*planeMatrix) != eOk)
        return FacetModeler::erFail;
    return FacetModeler::erOk;
}

} // namespace LuPlineEx
