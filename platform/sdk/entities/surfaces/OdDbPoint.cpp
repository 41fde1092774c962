/*
 * Implements a point entity whose position, normal and thickness together describe either a bare
 * point or a line standing on it. Extents, drawing and transformation all work from the far end at
 * position plus normal times thickness, while snaps and grips use the position alone.
 */
#include "sdk/entities/surfaces/OdDbPoint.h"

#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbPoint, OdDbEntity, "AcDbPoint", "POINT");

void OdDbPoint::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

void OdDbPoint::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = OdDbPlaneFields::unitOr(normal, m_normal);
}

void OdDbPoint::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& extents) const
{
    // A zero thickness adds the same point twice, which leaves a box of no size. A negative one
    // reaches to the other side of the position.
    extents = OdGeExtents3d().addPoint(m_position).addPoint(m_position + m_normal * m_thickness);
    return eOk;
}

OdResult OdDbPoint::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(m_position, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbPoint::subTransformBy(const OdGeMatrix3d& matrix)
{
    // The transformed normal is kept in a local because its length is still needed after setNormal
    // has stored the direction. That length scales the thickness: a uniform scale of 2 turns 3
    // into 6.
    const OdGeVector3d up = matrix * m_normal;
    setPosition(matrix * m_position);
    setNormal(up);
    m_thickness *= up.length();
    return eOk;
}

OdResult OdDbPoint::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                   const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
    // Other modes add nothing and still return eOk.
    if (mode == OdDb::kOsModeNode || mode == OdDb::kOsModeNear)
        points.append(m_position);
    return eOk;
}

OdResult OdDbPoint::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(m_position);
    return eOk;
}

bool OdDbPoint::subWorldDraw(OdGiWorldDraw* draw) const
{
    draw->geometry().point(m_position, m_normal);
    if (m_thickness != 0)
        draw->geometry().worldLine(m_position, m_position + m_normal * m_thickness);
    return true;
}

void OdDbPoint::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbPoint");
    filer.field(10, m_position);
    filer.optional(39, m_thickness, 0.0);
    OdDbPlaneFields::describeNormal(filer, m_normal, m_normalInFile);
}
