/*
 * Writes a rectangle's outline into a polyline that the caller supplies. MakeRectangle empties it
 * and completes the record if needed, PrepareRectangle computes the outline, and AddOutline
 * converts the world points into vertices. The plane comes from the document's input point
 * manager.
 */
#include "trackers/previews/rectangles/LuRectangleCreator.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/geometry/OdGeMatrix3d.h"

namespace {

OdGePlane constructionPlane(CLuDocument* document)
{
    return document->GetInputContext()->GetInputPointManager()->GetWorkingPlane();
}

} // namespace

void CLuRectangleCreator::MakeRectangle(CLuDocument* document, RECTANG_COMMAND_DATA& data,
                                        const OdDbPolylinePtr& polyline)
{
    if (!polyline)
        return;
    polyline->reset(false, 0);
    // With the flag off the record is used as it stands. If completion fails, the polyline has
    // already been emptied and stays so.
    if (!data.computeFromPoints || LuRectangleShape::completeFromPoints(data, constructionPlane(document)))
        PrepareRectangle(document, data, polyline);
}

void CLuRectangleCreator::PrepareRectangle(CLuDocument* document, const RECTANG_COMMAND_DATA& data,
                                           const OdDbPolylinePtr& polyline)
{
    if (!polyline)
        return;
    const OdGeVector3d normal = constructionPlane(document).normal();
    AddOutline(*polyline, LuRectangleShape::outlineOf(data, normal), normal);
    // This follows AddOutline because that sets the elevation too. An elevation of 5 replaces the
    // outline's, while one of 0 keeps the height of the first vertex.
    if (std::abs(data.elevation) > OdGeContext::gTol.equalPoint())
        polyline->setElevation(data.elevation);
}

void CLuRectangleCreator::AddOutline(OdDbPolyline& polyline, const LuRectangleShape::Outline& outline,
                                     const OdGeVector3d& normal)
{
    const OdGeMatrix3d worldToPlane = OdGeMatrix3d::worldToPlane(normal);
    int index = 0;
    for (const auto& [point, bulge] : outline)
        polyline.addVertexAt(index++, (worldToPlane * point).convert2d(), bulge);
    // Vertices hold only x and y, so the height must go into the elevation. With the normal along
    // z, the point (1, 2, 7) becomes the vertex (1, 2) at elevation 7.
    if (!outline.empty())
        polyline.setElevation((worldToPlane * outline.front().point).z);
    polyline.setClosed(true);
}
