/*
 * Measures and pictures angles and arc lengths about a centre, or about the crossing of two lines.
 * The work is done in the plane of the dimension's normal, on the 2D points that planePoint gives.
 * Each buildPicture lays out an arc, makes the text from the same class's measurement, and hands
 * both to odDimBuildAngularPicture. The describe methods start with the base class, which
 * describes kMain itself, and then add the points and values of their own.
 */
#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDimPicture.h"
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
    // The sweep runs counter-clockwise from the first point. With from at 0 degrees and to at 90,
    // a third point at 45 is met within the sweep and gives 90; one at 180 is not, and gives the
    // other way round, 270.
    return OdGe::normalizeAngle((past - center).angle() - start) <= sweep ? sweep : kTwoPi - sweep;
}

} // namespace

double OdDb2LineAngularDimension::measurement() const
{
    // Needs no crossing point, so it gives a value even for parallel lines, which only
    // buildPicture turns down.
    const OdGeVector2d first = planePoint(kSecond) - planePoint(kFirst);
    const OdGeVector2d second = planePoint(kMain) - planePoint(kThird);
    // Between the two directions, or between their opposites, a point is to the left of one and to the right of the
    // other.
    const bool leftOfFirst = first.crossProduct(planePoint(kFourth) - planePoint(kFirst)) > 0;
    const bool leftOfSecond = second.crossProduct(planePoint(kFourth) - planePoint(kThird)) > 0;
    // With the lines at 0 and 60 degrees, an arc point at 30 is left of the first and right of the
    // second, which gives 60; one at 120 is left of both, so the second is reversed and the angle
    // is 120.
    return first.angleTo(leftOfFirst != leftOfSecond ? second : -second);
}

OdResult OdDb2LineAngularDimension::buildPicture(OdDimPicture& picture) const
{
    const OdGePoint2d firstStart = planePoint(kFirst);
    const OdGePoint2d secondStart = planePoint(kThird);
    const OdGeVector2d first = planePoint(kSecond) - firstStart;
    const OdGeVector2d second = planePoint(kMain) - secondStart;
    // The cross product is both lengths times the sine of the angle between the lines. The limit
    // below is scaled by the lengths too, so it bounds the sine alone, and long and short lines
    // are judged alike before anything is divided by it.
    const double crossing = first.crossProduct(second);
    if (first.isZeroLength() || second.isZeroLength() || std::abs(crossing) <= 1e-12 * first.length() * second.length())
        return eDegenerateGeometry;
    // The factor is how far along the first line the second one crosses it. A first line from
    // (0,0) to (2,0) and a second from (3,-1) to (3,1) give 6 / 4 = 1.5, so the vertex is (3,0),
    // beyond the end of the first.
    const OdGePoint2d vertex = firstStart + first * ((secondStart - firstStart).crossProduct(second) / crossing);

    // The arc point lies between a ray along each line, or along its opposite.
    const OdGeVector2d toArc = planePoint(kFourth) - vertex;
    // Written as a sum of multiples of the two directions, the way to the arc point has these
    // quotients as its factors. Their signs pick the ray of each line that bounds the angle, and
    // dividing by the crossing keeps them right whichever way the second line turns from the
    // first.
    const OdGeVector2d firstRay = (toArc.crossProduct(second) / crossing >= 0 ? first : -first).normal();
    const OdGeVector2d secondRay = (first.crossProduct(toArc) / crossing >= 0 ? second : -second).normal();
    // Gives the stretch that a line covers along its ray, as distances from the vertex, the
    // smaller one first. A line from 2 to 5 along its direction covers -5 to -2 when the opposite
    // ray was chosen.
    const auto endOf = [&](const OdGePoint2d& start, const OdGePoint2d& end, const OdGeVector2d& ray, bool isFirst) {
        const double at = (start - vertex).dotProduct(ray);
        const double other = (end - vertex).dotProduct(ray);
        return OdDimArcEnd{std::min(at, other), std::max(at, other), isFirst};
    };
    const OdDimArcEnd firstEnd = endOf(firstStart, planePoint(kSecond), firstRay, true);
    const OdDimArcEnd secondEnd = endOf(secondStart, planePoint(kMain), secondRay, false);
    const double radius = toArc.length();
    // The layout takes a start angle and a sweep from there, so the ray that comes first
    // counter-clockwise must lead. With the first ray at 90 degrees and the second at 0, the arc
    // starts at 0, and the line ends change places with the rays.
    OdDimArcLayout arc =
        firstRay.crossProduct(secondRay) > 0
            ? OdDimArcLayout{vertex, radius, firstRay.angle(), firstRay.angleTo(secondRay), firstEnd, secondEnd}
            : OdDimArcLayout{vertex, radius, secondRay.angle(), secondRay.angleTo(firstRay), secondEnd, firstEnd};
    return odDimBuildAngularPicture(picture, arc, odDimMeasuredText(*this, measurement(), {}, true));
}

void OdDb2LineAngularDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDb2LineAngularDimension");
    // The end of the second line is missing here because it is kMain, which the base class has
    // already described.
    describePoints(filer, {kFirst, kSecond, kThird});
    // The arc point alone is given in the plane system of the normal; fileStep looks at it in that
    // form.
    describePlanePoint(filer, kFourth);
}

double OdDb3PointAngularDimension::measurement() const
{
    return angleThrough(planePoint(kThird), planePoint(kFirst), planePoint(kSecond), planePoint(kMain));
}

OdResult OdDb3PointAngularDimension::buildPicture(OdDimPicture& picture) const
{
    // Takes the same four points in the same order as measurement, so that the arc drawn and the
    // angle in the text are on the same side.
    const OdDimArcLayout arc =
        odDimArcThrough(planePoint(kThird), planePoint(kFirst), planePoint(kSecond), planePoint(kMain));
    return odDimBuildAngularPicture(picture, arc, odDimMeasuredText(*this, measurement(), {}, true));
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
    // Radius times angle in radians, then scaled as a length. The radius comes from the first
    // point; the second gives only a direction. A radius of 10 and a quarter turn make about
    // 15.71, or 31.42 with a DIMLFAC of 2.
    return scaledLength(center.distanceTo(planePoint(kFirst)) *
                        angleThrough(center, planePoint(kFirst), planePoint(kSecond), planePoint(kMain)));
}

void OdDbArcDimension::setArcParams(double start, double end)
{
    // Leaves the picture as it is, since neither measurement nor buildPicture reads these angles.
    assertWriteEnabled();
    m_startAngle = start;
    m_endAngle = end;
}

void OdDbArcDimension::setHasLeader(bool on)
{
    assertWriteEnabled();
    m_hasLeader = on;
    // The leader is part of the picture, so the block has to be made anew.
    markPictureStale();
}

OdResult OdDbArcDimension::buildPicture(OdDimPicture& picture) const
{
    const OdDimArcLayout arc =
        odDimArcThrough(planePoint(kThird), planePoint(kFirst), planePoint(kSecond), planePoint(kMain));
    // DIMARCSYM: the arc symbol before the text, over it, or none.
    const int symbol = dimarcsym();
    const OdString measured = odDimMeasuredText(*this, measurement(), symbol == 0 ? "\\U+2312" : "");
    if (const OdResult result = odDimBuildAngularPicture(picture, arc, measured, symbol == 1); result != eOk)
        return result;
    if (m_hasLeader) {
        // The leader's points are not among the definitionPoints, so they get no grips and no
        // point marks in the picture.
        const OdGePoint2d onArc = planePoint(kFourth);
        const OdGePoint2d byText = planePoint(kFifth);
        picture.addDimensionLine(byText, onArc);
        picture.addLeaderArrowhead(onArc, onArc - byText);
    }
    return eOk;
}

void OdDbArcDimension::transformInPlane(const OdGeMatrix2d& matrix)
{
    // The angles are directions in the plane and are turned as vectors, so that a move leaves them
    // alone.
    for (double* angle : {&m_startAngle, &m_endAngle})
        *angle = (matrix * OdGeVector2d::polar(*angle)).angle();
    // A mirror reverses the sense of the arc. Mirrored in the y axis, 0 and 90 degrees become 180
    // and 90; the swap makes that 90 to 180, counter-clockwise again.
    if (matrix.det() < 0)
        std::swap(m_startAngle, m_endAngle);
}

void OdDbArcDimension::describe(OdDbFiler& filer)
{
    OdDbDimension::describe(filer);
    filer.subclass("AcDbArcDimension");
    describePoints(filer, {kFirst, kSecond, kThird});
    filer.field(70, m_isPartial);
    // Radians.
    filer.exact(40, m_startAngle);
    filer.exact(41, m_endAngle);
    filer.field(71, m_hasLeader);
    // Described even while there is no leader.
    describePoints(filer, {kFourth, kFifth});
}
