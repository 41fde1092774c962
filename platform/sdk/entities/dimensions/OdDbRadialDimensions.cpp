/*
 * Measures, files and draws radius and diameter dimensions. A measurement is the distance between
 * two definition points, passed through scaledLength, and drawing hands the same kind of points,
 * taken in the dimension's plane, to shared picture functions. The describe methods run the base
 * class first, then name their subclass, then pass their points and the one value the class adds,
 * so the order of the calls is the order in which a filer meets the fields.
 */
#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/dimensions/OdDimPicture.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/runtime/OdRxClass.h"

#include <cmath>

// This class and the diametric one share the name "DIMENSION", so that name alone does not tell
// them apart; describe names the subclass as well.
ODRX_DEFINE_STORED_MEMBERS(OdDbRadialDimension, OdDbDimension, "AcDbRadialDimension", "DIMENSION");
ODRX_DEFINE_STORED_MEMBERS(OdDbDiametricDimension, OdDbDimension, "AcDbDiametricDimension", "DIMENSION");
ODRX_DEFINE_STORED_MEMBERS(OdDbRadialDimensionLarge, OdDbDimension, "AcDbRadialDimensionLarge",
                           "LARGE_RADIAL_DIMENSION");

double OdDbRadialDimension::measurement() const
{
    return scaledLength(center().distanceTo(chordPoint()));
}

void OdDbRadialDimension::setLeaderLength(double length)
{
    assertWriteEnabled();
    m_leaderLength = length;
}

OdResult OdDbRadialDimension::buildPicture(OdDimPicture& picture) const
{
    return odDimBuildRadialPicture(picture, planePoint(kMain), planePoint(kThird), std::nullopt);
}

void OdDbRadialDimension::transformInPlane(const OdGeMatrix2d& matrix)
{
    // The length the matrix gives to a unit vector is its scale: scaling by 2 turns a leader of 3
    // into 6, and a pure rotation leaves it at 3.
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

void OdDbDiametricDimension::setLeaderLength(double length)
{
    assertWriteEnabled();
    m_leaderLength = length;
}

OdResult OdDbDiametricDimension::buildPicture(OdDimPicture& picture) const
{
    const OdGePoint2d chord = planePoint(kThird);
    const OdGePoint2d farChord = planePoint(kMain);
    // The centre is not stored here but taken as the midpoint: chord points (10, 0) and (-10, 0)
    // give (0, 0).
    return odDimBuildRadialPicture(picture, chord + (farChord - chord) / 2, chord, farChord);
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

void OdDbRadialDimensionLarge::setJogAngle(double angle)
{
    assertWriteEnabled();
    m_jogAngle = angle;
    // The jog angle goes into buildPicture, so a picture built with the old angle no longer holds.
    markPictureStale();
}

OdResult OdDbRadialDimensionLarge::buildPicture(OdDimPicture& picture) const
{
    // Other programs leave the dimension's own angle at 0 and draw the jog at DIMJOGANG.
    const double jogAngle = std::abs(m_jogAngle) > 1e-10 ? m_jogAngle : dimjogang();
    // The fallback lives in this local value alone. m_jogAngle stays 0, and describe files that 0
    // rather than the DIMJOGANG value.
    return odDimBuildJoggedPicture(picture, planePoint(kMain), planePoint(kThird), planePoint(kFirst),
                                   planePoint(kSecond), jogAngle);
}

void OdDbRadialDimensionLarge::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDbRadialDimensionLarge");
    describePoints(filer, {kFirst, kSecond, kThird});
    // Radians.
    filer.exact(40, m_jogAngle);
}
