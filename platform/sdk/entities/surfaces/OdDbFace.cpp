/*
 * Keeps a face as corners and a bit mask of hidden sides, and gives its extents, plane, drawing
 * and stored fields from them. The mask steers the drawing: when no side of real length is hidden,
 * a shading view gets one filled polygon, otherwise the visible sides are drawn one by one. Both
 * ways pass over repeated corners, so a triangle fits the same storage as a quadrilateral.
 */
#include "sdk/entities/surfaces/OdDbFace.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbFace, OdDbEntity, "AcDbFace", "3DFACE");

// Throws for an index outside the corners, so asking for and setting visibility both reject a bad
// side. Side 2 gives the bit 4.
int OdDbFace::bitOf(int side)
{
    if (side < 0 || side >= kCorners)
        throw OdError_InvalidIndex();
    return 1 << side;
}

void OdDbFace::setEdgeVisibleAt(int index, bool visible)
{
    assertWriteEnabled();
    m_hiddenSides = visible ? m_hiddenSides & ~bitOf(index) : m_hiddenSides | bitOf(index);
}

OdResult OdDbFace::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = {};
    for (const OdGePoint3d& corner : m_corners)
        extents.addPoint(corner);
    return eOk;
}

OdResult OdDbFace::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    // The plane runs through corner 0 along both diagonals, so corner 2 is on it by construction
    // and corner 3 is on it whenever corner 1 is. Testing corner 1 is therefore enough.
    const OdGeVector3d diagonal = m_corners[2] - m_corners[0];
    const OdGeVector3d otherDiagonal = m_corners[3] - m_corners[1];
    plane.set(m_corners[0], diagonal, otherDiagonal);
    if (!plane.isOn(m_corners[1]))
        planarity = OdDb::kNonPlanar;
    else
        planarity = diagonal.crossProduct(otherDiagonal).isZeroLength() ? OdDb::kLinear : OdDb::kPlanar;
    return eOk;
}

bool OdDbFace::subWorldDraw(OdGiWorldDraw* draw) const
{
    bool hidesASide = false;
    for (int side = 0; side < kCorners; ++side) {
        const OdGePoint3d ends[] = {m_corners[side], m_corners[(side + 1) % kCorners]};
        hidesASide |= !isEdgeVisibleAt(side) && ends[0] != ends[1];
    }
    // Shaded, it is the surface, and the view draws all its sides over it or none: a face with a side hidden keeps to
    // its sides, so that the hidden one stays hidden.
    if (draw->regenType() == kOdGiHideOrShadeCommand && !hidesASide && drawSurface(*draw))
        return true;
    for (int side = 0; side < kCorners; ++side) {
        const OdGePoint3d ends[] = {m_corners[side], m_corners[(side + 1) % kCorners]};
        if (isEdgeVisibleAt(side) && ends[0] != ends[1])
            draw->geometry().polyline(ends, nullptr, side + 1);
    }
    return true;
}

bool OdDbFace::drawSurface(OdGiWorldDraw& draw) const
{
    // Corners A, B, C, C or A, B, C, A leave three and are filled. A, B, A, B leaves two, and the
    // caller goes back to drawing sides.
    std::vector<OdGePoint3d> corners;
    for (const OdGePoint3d& corner : m_corners) {
        if (corners.empty() || (corner != corners.back() && corner != corners.front()))
            corners.push_back(corner);
    }
    if (corners.size() < 3)
        return false;
    OdGiSubEntityTraits& traits = draw.subEntityTraits();
    const OdGiFillType fill = traits.fillType();
    traits.setFillType(kOdGiFillAlways);
    draw.geometry().polygon(corners);
    traits.setFillType(fill);
    return true;
}

void OdDbFace::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbFace");
    describeCorners(filer, OdGeVector3d::kZAxis);
    filer.optional(70, m_hiddenSides, 0);
}
