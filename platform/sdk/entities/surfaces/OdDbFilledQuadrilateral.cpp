/*
 * Gives a flat filled figure its normal, thickness, transformation, drawing and stored fields, on
 * top of the corners held by the base class. The normal and thickness together extrude the figure,
 * so a transformation has to update both along with the corners.
 */
#include "sdk/entities/surfaces/OdDbFilledQuadrilateral.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/curves/OdDbPlaneImage.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiWorldDraw.h"

void OdDbFilledQuadrilateral::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = OdDbPlaneFields::unitOr(normal, m_normal);
}

void OdDbFilledQuadrilateral::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

OdResult OdDbFilledQuadrilateral::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(m_corners[0], m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbFilledQuadrilateral::subTransformBy(const OdGeMatrix3d& matrix)
{
    const auto image = OdDbPlaneImage::of(matrix, m_normal);
    if (!image)
        return eDegenerateGeometry;
    // The thickness must be converted while m_normal is still the old normal. Only the part of the
    // transformed normal along the new one counts: a uniform scale of 2 turns a thickness of 3
    // into 6.
    setThickness((matrix * m_normal).dotProduct(image->normal) * m_thickness);
    m_normal = image->normal;
    return OdDbQuadrilateral::subTransformBy(matrix);
}

OdResult OdDbFilledQuadrilateral::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    // The part of the offset along the normal is dropped, so that a dragged corner cannot leave
    // the plane: with a normal of Z, (1, 2, 5) moves it by (1, 2, 0).
    return OdDbQuadrilateral::moveGripPointsAt(indexes, offset.orthoProject(m_normal));
}

bool OdDbFilledQuadrilateral::subWorldDraw(OdGiWorldDraw* draw) const
{
    const bool filled = !draw->database() || draw->database()->get(OdVar::FILLMODE);
    draw->subEntityTraits().setFillType(filled ? kOdGiFillAlways : kOdGiFillNever);
    Corners corners = outline();
    draw->geometry().polygon(corners);
    if (m_thickness == 0)
        return true;

    // Each corner is shifted after its upright line is drawn, so the same array then serves as the
    // far outline.
    for (OdGePoint3d& corner : corners) {
        draw->geometry().worldLine(corner, corner + m_normal * m_thickness);
        corner += m_normal * m_thickness;
    }
    draw->geometry().polygon(corners);
    return true;
}

void OdDbFilledQuadrilateral::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbTrace");
    filer.optional(39, m_thickness, 0.0);
    OdDbPlaneFields::describeNormal(filer, m_normal, m_normalInFile);
    describeCorners(filer, m_normal);
}
