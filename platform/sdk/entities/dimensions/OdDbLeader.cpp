/*
 * Turns a list of vertices into a leader: a spline or straight segments, an optional line under
 * the note and an optional arrowhead at the first vertex. explode puts these parts together with
 * the help of underline and arrowhead, taking sizes and colours from the dimension style. The size
 * and type of the note are stored in the leader itself, so the layout does not open the note.
 * describe lists the stored fields, and subCloned decides whether a copy keeps its reference to
 * the note.
 */
#include "sdk/entities/dimensions/OdDbLeader.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/dimensions/OdTransformedNormal.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbLeader, OdDbEntity, "AcDbLeader", "LEADER");

// The index must be that of an existing vertex; appendVertex is what lengthens the list.
void OdDbLeader::setVertexAt(int index, const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_vertices[index] = point;
}

void OdDbLeader::appendVertex(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_vertices.append(point);
}

void OdDbLeader::setHasArrowHead(bool has)
{
    assertWriteEnabled();
    m_hasArrowhead = has;
}

/// Null when the first segment has no room for one.
OdDbEntityPtr OdDbLeader::arrowhead(const OdGeVector3d& pointing) const
{
    const double size = dimasz() * overallScale();
    const OdGeVector3d inPlane = pointing.orthoProject(m_normal);
    // A head longer than the first segment is left out. The size test comes with it so that a zero
    // vector is not normalized below: what passes has a length of at least size, which is above
    // the tolerance.
    if (!m_hasArrowhead || size <= OdGeContext::gTol.equalPoint() || inPlane.length() < size)
        return nullptr;

    const OdGePoint3d tip = m_vertices.first();
    const OdGeVector3d along = inPlane.normal() * size;
    // As long as along, since the normal is a unit vector at right angles to it.
    const OdGeVector3d across = m_normal.crossProduct(along);
    if (const OdDbObjectId block = dimldrblk(); block.isValid()) {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        // The axes are size long, so one unit in the block becomes one arrow size, and the block's
        // x axis points towards the tip.
        reference->setBlockTransform(OdGeMatrix3d().setCoordSystem(tip, along, across, m_normal * size));
        return reference;
    }
    // As a fraction of the arrow size on either side: a size of 3 gives a head 3 long and 1 wide.
    constexpr double kHalfWidth = 1.0 / 6;
    const auto solid = OdDbSolid::createObject();
    solid->setNormal(m_normal);
    // The tip fills the last two corners, which makes the four-cornered solid a triangle.
    for (int index = 0;
         const OdGePoint3d& corner : {tip - along + across * kHalfWidth, tip - along - across * kHalfWidth, tip, tip})
        solid->setPointAt(index++, corner);
    return solid;
}

OdGeVector3d OdDbLeader::underline() const
{
    if (m_annotationType != kMText || !m_hasHookLine || m_annotationWidth <= 0 || dimtad() == 0)
        return {};
    // The gap can be negative, hence the absolute value. A note 10 wide with a gap of -0.5 and an
    // overall scale of 2 gets a line of 10 + 0.5 * 2 = 11.
    const double length = m_annotationWidth + std::abs(dimgap()) * overallScale();
    // When the hook runs along the horizontal direction, the note lies on the other side of the
    // last vertex, so the line goes backwards.
    return m_horizontal.normal() * (m_hookAlongHorizontal ? -length : length);
}

OdResult OdDbLeader::explode(OdDbEntityPtrArray& parts) const
{
    if (numVertices() < 2)
        return eDegenerateGeometry;
    const OdCmColor lineColor = dimclrd();
    const auto addLine = [&](const OdGePoint3d& from, const OdGePoint3d& to) {
        // Coinciding vertices, and an underline of no length, add no part.
        if (from.isEqualTo(to))
            return;
        const auto line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        parts.append(asPart(line, lineColor));
    };

    const OdGeVector3d firstSegment = m_vertices[1] - m_vertices[0];
    const OdGeVector3d lastSegment = m_vertices.last() - m_vertices[numVertices() - 2];
    const auto spline = m_isSplined ? OdDbSpline::createObject() : nullptr;
    constexpr int kCubic = 3;
    // The end tangents follow the first and last segments. If the spline cannot be fitted through
    // the vertices, the leader falls back to straight segments.
    if (spline && spline->setFitData(m_vertices, kCubic, 0, firstSegment.normal(), lastSegment.normal()) == eOk) {
        parts.append(asPart(spline, lineColor));
    } else {
        for (int index = 1; index < numVertices(); ++index)
            addLine(m_vertices[index - 1], m_vertices[index]);
    }
    addLine(m_vertices.last(), m_vertices.last() + underline());
    // The first segment runs away from the tip, so it is negated to point at the feature.
    if (const OdDbEntityPtr head = arrowhead(-firstSegment))
        parts.append(asPart(head, lineColor));
    return eOk;
}

OdResult OdDbLeader::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    // Without vertices the plane passes through the origin.
    plane.set(m_vertices.empty() ? OdGePoint3d::kOrigin : m_vertices.first(), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbLeader::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                    const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                    OdGePoint3dArray& points) const
{
    snapToCurveParts(mode, pickPoint, lastPoint, worldToEye, points);
    return eOk;
}

OdResult OdDbLeader::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(m_vertices);
    return eOk;
}

OdResult OdDbLeader::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    // Going through the vertices rather than the indexes ignores an index out of range and moves a
    // vertex once even if its index is repeated.
    for (int index = 0; index < numVertices(); ++index) {
        if (indexes.contains(index))
            setVertexAt(index, vertexAt(index) + offset);
    }
    return eOk;
}

OdResult OdDbLeader::subTransformBy(const OdGeMatrix3d& matrix)
{
    const auto normal = transformedNormal(matrix, m_normal);
    if (!normal)
        return eCannotScaleNonUniformly;
    assertWriteEnabled();
    // Measured in the leader's plane with a unit vector, and before m_normal is replaced, because
    // the old normal defines that plane.
    const double scale = (matrix * m_normal.perpVector()).length();
    for (OdGePoint3d& vertex : m_vertices)
        vertex.transformBy(matrix);
    m_normal = *normal;
    // Kept at unit length; the scale goes into the offsets and the note's width and height
    // instead.
    m_horizontal = (matrix * m_horizontal).normal();
    m_blockOffset.transformBy(matrix);
    m_annotationOffset.transformBy(matrix);
    m_annotationWidth *= scale;
    m_annotationHeight *= scale;
    return eOk;
}

bool OdDbLeader::subWorldDraw(OdGiWorldDraw* draw) const
{
    drawParts(*draw);
    return true;
}

void OdDbLeader::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbLeader");
    describeStyle(filer);
    filer.field(71, m_hasArrowhead);
    filer.field(72, m_isSplined);
    filer.field(73, m_annotationType);
    filer.field(74, m_hookAlongHorizontal);
    filer.field(75, m_hasHookLine);
    filer.field(40, m_annotationHeight);
    filer.field(41, m_annotationWidth);
    filer.list(76, 10, m_vertices);
    // Files call it a hard reference, but a leader does not take its note along into another drawing.
    filer.optional(filer.isFile() ? 340 : 330, m_annotation, OdDbObjectId::kNull);
    OdDbPlaneFields::describeNormal(filer, m_normal, m_normalInFile);
    filer.optional(211, m_horizontal, OdGeVector3d::kXAxis);
    filer.optional(212, m_blockOffset, OdGeVector3d::kIdentity);
    filer.optional(213, m_annotationOffset, OdGeVector3d::kIdentity);
}

void OdDbLeader::subCloned(const OdDbIdMapping&)
{
    // A note knows its leaders as persistent reactors; one that was not cloned along belongs to the original.
    const OdDbObjectPtr note = m_annotation.openObject();
    // Only the reference is cleared. The annotation type and size stay, so the underline of the
    // copy is still drawn.
    if (!note || !note->hasPersistentReactor(objectId()))
        m_annotation = {};
}
