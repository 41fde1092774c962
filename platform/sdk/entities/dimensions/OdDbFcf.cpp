/*
 * Lays out a tolerance text as rows of framed boxes in a plane and answers drawing, snapping,
 * grips and storage from that layout. explode takes the text height from the dimension style,
 * splits the text into rows and hands each one to explodeRow, which sets boxes from left to right
 * and appends MTexts and lines. The parts are built anew on each call and not kept in the object.
 * The layout relies on m_normal and m_direction being perpendicular unit vectors, so transforming
 * and loading from a file both go through setOrientation.
 */
#include "sdk/entities/dimensions/OdDbFcf.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/dimensions/OdTransformedNormal.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/runtime/OdRxClass.h"

#include <QStringList>

ODRX_DEFINE_STORED_MEMBERS(OdDbFcf, OdDbEntity, "AcDbFcf", "TOLERANCE");

namespace {

// In text heights.
constexpr double kRowHeight = 2;
constexpr double kPadding = 0.5;

} // namespace

void OdDbFcf::setText(const OdString& text)
{
    assertWriteEnabled();
    m_text = text;
}

void OdDbFcf::setLocation(const OdGePoint3d& location)
{
    assertWriteEnabled();
    m_location = location;
}

void OdDbFcf::setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction)
{
    // Checked before anything is assigned, so a refused call leaves the old orientation in place.
    if (normal.isZeroLength())
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_normal = normal.normal();
    // Only the part of the direction that lies in the plane counts: with the normal (0,0,1), the
    // direction (3,0,4) becomes (1,0,0). A direction along the normal leaves nothing, and some
    // perpendicular vector stands in.
    const OdGeVector3d inPlane = direction.orthoProject(m_normal);
    m_direction = inPlane.isZeroLength() ? m_normal.perpVector() : inPlane.normal();
}

void OdDbFcf::explodeRow(const QString& row, const OdGePoint3d& start, double textHeight,
                         OdDbEntityPtrArray& parts) const
{
    // From the middle line of a row to its top. A text height of 2.5 gives 2 / 2 * 2.5 = 2.5, so
    // the whole row is 5 high.
    const OdGeVector3d toTop = m_normal.crossProduct(m_direction) * (kRowHeight / 2 * textHeight);
    const auto addLine = [&, lineColor = dimclrd()](const OdGePoint3d& from, const OdGePoint3d& to) {
        const auto line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        parts.append(asPart(line, lineColor));
    };

    OdGePoint3d end = start;
    for (const QString& contents : row.split("%%v", Qt::SkipEmptyParts, Qt::CaseInsensitive)) {
        const auto text = OdDbMText::createObject();
        text->setContents(contents);
        text->setTextStyle(dimtxsty());
        text->setTextHeight(textHeight);
        text->setNormal(m_normal);
        text->setDirection(m_direction);
        text->setAttachment(OdDbMText::kMiddleLeft);
        text->setLocation(end + m_direction * (kPadding * textHeight));
        parts.append(asPart(text, dimclrt()));
        // Each box draws just its left side, which is also the right side of the box before it.
        // The last right side follows after the loop.
        addLine(end - toTop, end + toTop);
        // The width is that of the text as laid out, so contents, style and height must be set
        // before it is read. Text 12 wide and 2.5 high makes a box of 12 + 2 * 0.5 * 2.5 = 14.5.
        end += m_direction * (text->actualWidth() + 2 * kPadding * textHeight);
    }
    // No box was placed, so there is nothing to frame.
    if (end == start)
        return;
    addLine(end - toTop, end + toTop);
    addLine(start + toTop, end + toTop);
    addLine(start - toTop, end - toTop);
}

OdResult OdDbFcf::explode(OdDbEntityPtrArray& parts) const
{
    const double textHeight = dimtxt() * overallScale();
    // Put as a negation so that a height that is not a number is refused along with zero and
    // negative ones.
    if (!(textHeight > 0))
        return eDegenerateGeometry;
    OdGePoint3d start = m_location;
    for (const QString& row : QString(m_text).replace("^J", "\n").split('\n', Qt::SkipEmptyParts)) {
        explodeRow(row, start, textHeight, parts);
        // Normal cross direction points up, so this steps down by one row. A row of nothing but
        // separators draws nothing yet still takes its height.
        start -= m_normal.crossProduct(m_direction) * (kRowHeight * textHeight);
    }
    return eOk;
}

OdResult OdDbFcf::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(m_location, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbFcf::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                 const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                 OdGePoint3dArray& points) const
{
    if (mode == OdDb::kOsModeIns)
        points.append(m_location);
    else
        snapToCurveParts(mode, pickPoint, lastPoint, worldToEye, points);
    return eOk;
}

OdResult OdDbFcf::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(m_location);
    return eOk;
}

OdResult OdDbFcf::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    if (indexes.contains(0))
        setLocation(m_location + offset);
    return eOk;
}

OdResult OdDbFcf::subTransformBy(const OdGeMatrix3d& matrix)
{
    if (!transformedNormal(matrix, m_normal))
        return eCannotScaleNonUniformly;
    // m_direction is a unit vector, so the length of its image is the scale factor used below.
    const OdGeVector3d along = matrix * m_direction;
    // The normal is rebuilt from the images of the right and up directions, so a mirror turns it
    // over: right (-1,0,0) and up (0,1,0) give (0,0,-1).
    setOrientation(along.normal().crossProduct((matrix * m_normal.crossProduct(m_direction)).normal()), along.normal());
    m_location.transformBy(matrix);
    // An overall scale of 0 has the sizes follow the annotation scale shown, which a scaling keeps.
    if (const double factor = along.length(); std::abs(factor - 1) > OdGeContext::gTol.equalVector()) {
        if (dimscale() == 0)
            setDimtxt(dimtxt() * factor);
        else
            setDimscale(overallScale() * factor);
    }
    return eOk;
}

bool OdDbFcf::subWorldDraw(OdGiWorldDraw* draw) const
{
    drawParts(*draw);
    return true;
}

void OdDbFcf::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbFcf");
    describeStyle(filer);
    filer.field(10, m_location);
    filer.field(1, m_text);
    filer.optional(210, m_normal, OdGeVector3d::kZAxis);
    filer.optional(11, m_direction, OdGeVector3d::kXAxis);
    // Vectors in a file need not be perpendicular or of unit length. A zero normal is replaced
    // first because setOrientation would throw on it.
    if (filer.isFile() && filer.isLoading())
        setOrientation(m_normal.isZeroLength() ? OdGeVector3d::kZAxis : m_normal, m_direction);
}
