#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbRadialDimension, OdDbDimension, "AcDbRadialDimension", "DIMENSION");
ODRX_DEFINE_STORED_MEMBERS(OdDbDiametricDimension, OdDbDimension, "AcDbDiametricDimension", "DIMENSION");
ODRX_DEFINE_STORED_MEMBERS(OdDbRadialDimensionLarge, OdDbDimension, "AcDbRadialDimensionLarge",
                           "LARGE_RADIAL_DIMENSION");

double OdDbRadialDimension::measurement() const
{
    return scaledLength(center().distanceTo(chordPoint()));
}

void OdDbRadialDimension::transformInPlane(const OdGeMatrix2d& matrix)
{
    m_leaderLength *= (matrix * OdGeVector2d::kXAxis).length();
}

void OdDbRadialDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDbRadialDimension");
    describePoints(filer, {kThird});
    filer.field(40, m_leaderLength);
}

double OdDbDiametricDimension::measurement() const
{
    return scaledLength(farChordPoint().distanceTo(chordPoint()));
}

void OdDbDiametricDimension::transformInPlane(const OdGeMatrix2d& matrix)
{
    m_leaderLength *= (matrix * OdGeVector2d::kXAxis).length();
}

void OdDbDiametricDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDbDiametricDimension");
    describePoints(filer, {kThird});
    filer.field(40, m_leaderLength);
}

double OdDbRadialDimensionLarge::measurement() const
{
    return scaledLength(center().distanceTo(chordPoint()));
}

void OdDbRadialDimensionLarge::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDbRadialDimensionLarge");
    describePoints(filer, {kFirst, kSecond, kThird});
    filer.field(40, m_jogAngle);
}
