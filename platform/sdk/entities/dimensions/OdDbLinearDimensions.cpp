/*
 * Measures and draws three kinds of dimension from definition points held by their common base
 * class. Points are first brought into the plane of the dimension with planePoint, and lengths
 * pass through scaledLength. Aligned and rotated dimensions share one picture builder and differ
 * in the direction they give it, while ordinate dimensions use another. In each class measurement
 * and buildPicture must agree on the direction, or the number would not match the drawing.
 */
#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/dimensions/OdDimPicture.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbAlignedDimension, OdDbDimension, "AcDbAlignedDimension", "DIMENSION");
ODRX_DEFINE_STORED_MEMBERS(OdDbRotatedDimension, OdDbDimension, "AcDbRotatedDimension", "DIMENSION");
ODRX_DEFINE_STORED_MEMBERS(OdDbOrdinateDimension, OdDbDimension, "AcDbOrdinateDimension", "DIMENSION");

double OdDbAlignedDimension::measurement() const
{
    return scaledLength(planePoint(kFirst).distanceTo(planePoint(kSecond)));
}

OdResult OdDbAlignedDimension::buildPicture(OdDimPicture& picture) const
{
    const OdGePoint2d first = planePoint(kFirst);
    const OdGePoint2d second = planePoint(kSecond);
    // Two points in one place measure nothing, and give the line no direction but the x axis.
    const OdGeVector2d along = first.isEqualTo(second) ? OdGeVector2d::kXAxis : second - first;
    return odDimBuildLinearPicture(picture, first, second, planePoint(kMain), along);
}

void OdDbAlignedDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDbAlignedDimension");
    describePoints(filer, {kFirst, kSecond});
}

void OdDbRotatedDimension::setRotation(double angle)
{
    assertWriteEnabled();
    // Angles that differ by whole turns are stored as one value. The picture depends on the angle,
    // so it is marked stale.
    m_rotation = OdGe::normalizeAngle(angle);
    markPictureStale();
}

OdResult OdDbRotatedDimension::buildPicture(OdDimPicture& picture) const
{
    return odDimBuildLinearPicture(picture, planePoint(kFirst), planePoint(kSecond), planePoint(kMain),
                                   OdGeVector2d::polar(m_rotation));
}

double OdDbRotatedDimension::measurement() const
{
    // The length of the offset projected onto the rotated direction, whichever point comes first.
    // From (0,0) to (3,4) at rotation 0 this is 3, where an aligned dimension gives 5.
    return scaledLength(
        std::abs((planePoint(kSecond) - planePoint(kFirst)).dotProduct(OdGeVector2d::polar(m_rotation))));
}

void OdDbRotatedDimension::transformInPlane(const OdGeMatrix2d& matrix)
{
    // The angle is turned into a vector, transformed and read back, so that mirrors work as well
    // as rotations.
    m_rotation = (matrix * OdGeVector2d::polar(m_rotation)).angle();
}

void OdDbRotatedDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    // The points and the rotation are listed under the aligned subclass, and the rotated subclass
    // marker follows them with no fields of its own here.
    filer.subclass("AcDbAlignedDimension");
    describePoints(filer, {kFirst, kSecond});
    m_rotationInFile.describeDegrees(filer, 50, m_rotation);
    filer.subclass("AcDbRotatedDimension");
}

double OdDbOrdinateDimension::measurement() const
{
    // Turning the offset by the horizontal rotation expresses it in the axes of the ordinate. With
    // a rotation of 90 degrees, an offset of (0,-5) becomes (5,0) and reads 5 along x.
    const OdGeVector2d offset = (planePoint(kFirst) - planePoint(kMain)).rotateBy(horizontalRotation());
    return scaledLength(std::abs(isUsingXAxis() ? offset.x : offset.y));
}

OdResult OdDbOrdinateDimension::buildPicture(OdDimPicture& picture) const
{
    // The axes of the coordinate system in which the ordinate counts; its x axis is what counts as horizontal.
    const OdGeVector2d xAxis = OdGeVector2d::polar(-horizontalRotation());
    // The opposite sign to measurement is right, since there the offset turns and here the axis
    // does: 90 degrees gives the x axis (0,-1).
    return odDimBuildOrdinatePicture(picture, planePoint(kFirst), planePoint(kSecond),
                                     isUsingXAxis() ? xAxis : xAxis.perpVector());
}

void OdDbOrdinateDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDbOrdinateDimension");
    describePoints(filer, {kFirst, kSecond});
}
