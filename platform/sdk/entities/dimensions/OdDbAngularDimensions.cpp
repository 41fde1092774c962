#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDb2LineAngularDimension, OdDbDimension, "AcDb2LineAngularDimension", "DIMENSION");
ODRX_DEFINE_STORED_MEMBERS(OdDb3PointAngularDimension, OdDbDimension, "AcDb3PointAngularDimension", "DIMENSION");
ODRX_DEFINE_STORED_MEMBERS(OdDbArcDimension, OdDbDimension, "AcDbArcDimension", "ARC_DIMENSION");

namespace {

/// The turn from one point to another about a centre, taking the way that leads past a third.
double angleThrough(const OdGePoint2d& center, const OdGePoint2d& from, const OdGePoint2d& to, const OdGePoint2d& past)
{
    const double start = (from - center).angle();
    const double sweep = OdGe::normalizeAngle((to - center).angle() - start);
    return OdGe::normalizeAngle((past - center).angle() - start) <= sweep ? sweep : kTwoPi - sweep;
}

} // namespace

double OdDb2LineAngularDimension::measurement() const
{
    const OdGeVector2d first = planePoint(kSecond) - planePoint(kFirst);
    const OdGeVector2d second = planePoint(kMain) - planePoint(kThird);
    // Between the two directions, or between their opposites, a point is to the left of one and to the right of the
    // other.
    const bool leftOfFirst = first.crossProduct(planePoint(kFourth) - planePoint(kFirst)) > 0;
    const bool leftOfSecond = second.crossProduct(planePoint(kFourth) - planePoint(kThird)) > 0;
    return first.angleTo(leftOfFirst != leftOfSecond ? second : -second);
}

void OdDb2LineAngularDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDb2LineAngularDimension");
    describePoints(filer, {kFirst, kSecond, kThird});
    describePlanePoint(filer, kFourth);
}

double OdDb3PointAngularDimension::measurement() const
{
    return angleThrough(planePoint(kThird), planePoint(kFirst), planePoint(kSecond), planePoint(kMain));
}

void OdDb3PointAngularDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDb3PointAngularDimension");
    describePoints(filer, {kFirst, kSecond, kThird});
}

double OdDbArcDimension::measurement() const
{
    const OdGePoint2d center = planePoint(kThird);
    return scaledLength(center.distanceTo(planePoint(kFirst)) *
                        angleThrough(center, planePoint(kFirst), planePoint(kSecond), planePoint(kMain)));
}

void OdDbArcDimension::transformInPlane(const OdGeMatrix2d& matrix)
{
    for (double* angle : {&m_startAngle, &m_endAngle})
        *angle = (matrix * OdGeVector2d::polar(*angle)).angle();
    if (matrix.det() < 0)
        std::swap(m_startAngle, m_endAngle);
}

void OdDbArcDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDbArcDimension");
    describePoints(filer, {kFirst, kSecond, kThird});
    filer.field(70, m_isPartial);
    filer.field(40, m_startAngle);
    filer.field(41, m_endAngle);
    filer.field(71, m_hasLeader);
    describePoints(filer, {kFourth, kFifth});
}
