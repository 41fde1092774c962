#include "dimensions/LuDimensionCalculator.h"

#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGePlane.h"

#include <cmath>
#include <optional>

// Where the arc of an angular dimension goes when the points or lines that it measures have moved: the same sector
// and radius.

namespace {

OdGeVector3d turned(OdGeVector3d vector, double angle, const OdGeVector3d& normal)
{
    return vector.rotateBy(angle, normal);
}

OdGeVector3d unit(const OdGeVector3d& vector)
{
    return vector.isZeroLength() ? vector : vector.normal();
}

/// Where the line through two points meets the line through two others; nothing for parallel or skew lines, or for
/// a line whose points coincide.
std::optional<OdGePoint3d> meetingOfLines(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                                          const OdGePoint3d& d)
{
    const OdGeVector3d u = b - a;
    const OdGeVector3d v = d - c;
    if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v))
        return std::nullopt;
    const OdGeVector3d w = a - c;
    const double uu = u.dotProduct(u);
    const double uv = u.dotProduct(v);
    const double vv = v.dotProduct(v);
    const double uw = u.dotProduct(w);
    const double vw = v.dotProduct(w);
    const double denominator = uu * vv - uv * uv;
    const OdGePoint3d onFirst = a + u * ((uv * vw - vv * uw) / denominator);
    const OdGePoint3d onSecond = c + v * ((uu * vw - uv * uw) / denominator);
    if (!onFirst.isEqualTo(onSecond))
        return std::nullopt;
    return onFirst;
}

/// The rays of a sector counter-clockwise from the first to the last, and its sweep.
struct Sector {
    OdGeVector3d first;
    OdGeVector3d last;
    double sweep = 0;
};

Sector sectorFrom(const OdGeVector3d& first, const OdGeVector3d& last, const OdGeVector3d& normal)
{
    return {first, last, first.angleTo(last, normal)};
}

} // namespace

OdGePoint3d CLuDimensionCalculator::calc3PointDimLinePoint(OdGePoint3d vertex, OdGePoint3d first, OdGePoint3d second,
                                                           OdGePoint3d newVertex, OdGePoint3d newFirst,
                                                           OdGePoint3d newSecond, OdGePoint3d arcPoint,
                                                           OdGePoint3d& result, OdGeVector3d normal,
                                                           bool keepSectorSize)
{
    const double radius = arcPoint.distanceTo(vertex);
    const OdGeVector3d toFirst = first - vertex;
    const OdGeVector3d toSecond = second - vertex;
    const OdGeVector3d toArc = arcPoint - vertex;
    const double a1 = toFirst.angleTo(toArc, normal);
    const double a2 = toSecond.angleTo(toArc, normal);
    const OdGeVector3d f = newFirst - newVertex;
    const OdGeVector3d s = newSecond - newVertex;

    bool firstSector = a1 <= a2;
    if (keepSectorSize) {
        const double c = toFirst.angleTo(toSecond, normal);
        const double d = toSecond.angleTo(toFirst, normal);
        const bool wasSmaller = (a1 <= a2 && c < d) || (a1 > a2 && d < c);
        const double e = f.angleTo(s, normal);
        const double g = s.angleTo(f, normal);
        firstSector = wasSmaller ? e < g : e > g;
    }
    OdGeVector3d start = firstSector ? f : s;
    double sweep = firstSector ? f.angleTo(s, normal) : s.angleTo(f, normal);
    if (f.isZeroLength() || s.isZeroLength())
        sweep = -kPi;
    start = unit(turned(start, sweep / 3, normal));
    result = newVertex + start * radius;
    return result;
}

OdGePoint3d CLuDimensionCalculator::calc2LineAngularDimLinePoint(
    OdGePoint3d start1, OdGePoint3d end1, OdGePoint3d start2, OdGePoint3d end2, OdGePoint3d newStart1,
    OdGePoint3d newEnd1, OdGePoint3d newStart2, OdGePoint3d newEnd2, OdGePoint3d arcPoint, OdGePoint3d textPoint,
    OdGePoint3d& newArcPoint, OdGePoint3d& newTextPoint, OdGeVector3d normal)
{
    const OdGePoint3d vertex = meetingOfLines(start1, end1, start2, end2)
                                   .value_or(meetingOfLines(start1, start2, end1, end2).value_or(OdGePoint3d()));
    double radius = arcPoint.distanceTo(vertex);
    OdGeVector3d u = end1 - start1;
    OdGeVector3d v = end2 - start2;
    const OdGeVector3d w = arcPoint - vertex;
    const double a = u.angleTo(w, normal);
    const double b = v.angleTo(w, normal);

    // Of the four rays that the lines send out from the vertex, the arc point's angle is bounded by the nearest one
    // clockwise from it and the nearest one counter-clockwise, one ray from each line. Each line has one ray less than
    // a half turn clockwise from the arc point; the line whose ray is nearer gives the sector's first ray, the other
    // line's opposite ray is the last. Lines that do not cross, or an arc point on the vertex, keep the quadrant of
    // the first line as the rule.
    const double firstBehind = a >= kPi ? a - kPi : a;
    const double secondBehind = b >= kPi ? b - kPi : b;
    const bool crossing = !u.isZeroLength() && !v.isZeroLength() && !w.isZeroLength() && !u.isParallelTo(v);
    const bool caseOne = crossing ? firstBehind < secondBehind : a < kHalfPi || (a >= kPi && a < 3 * kHalfPi);
    const bool firstReversed = caseOne ? a >= kPi : a < kPi;
    const bool secondReversed = caseOne ? b < kPi : b >= kPi;
    if (firstReversed)
        u = -u;
    if (secondReversed)
        v = -v;
    const Sector old = caseOne ? sectorFrom(u, v, normal) : sectorFrom(v, u, normal);

    // The text's place counted from the sector's first ray; outside, from the nearer ray.
    const double c = old.first.angleTo(textPoint - vertex, normal);
    const bool textInside = c <= old.sweep;
    double textTurn = c;
    if (!textInside)
        textTurn = c < old.sweep + (kTwoPi - old.sweep) / 2 ? c - old.sweep : c - kTwoPi;

    if (newStart1.isEqualTo(newEnd1) || newStart2.isEqualTo(newEnd2)) {
        newArcPoint = arcPoint;
        newTextPoint = textPoint;
        return arcPoint;
    }

    OdGePoint3d newVertex;
    if (const auto meeting = meetingOfLines(newStart1, newEnd1, newStart2, newEnd2)) {
        newVertex = *meeting;
    } else {
        newVertex = meetingOfLines(newStart1, newStart2, newEnd1, newEnd2).value_or(OdGePoint3d());
        radius = 0;
    }
    OdGeVector3d newU = newEnd1 - newStart1;
    OdGeVector3d newV = newEnd2 - newStart2;
    if (firstReversed)
        newU = -newU;
    if (secondReversed)
        newV = -newV;
    Sector sector = caseOne ? sectorFrom(newU, newV, normal) : sectorFrom(newV, newU, normal);
    // A sector below a half turn stays below it, and one above stays above.
    if ((old.sweep < kPi && sector.sweep > kPi) || (old.sweep > kPi && sector.sweep < kPi))
        sector = sectorFrom(sector.last, sector.first, normal);

    const OdGeVector3d arcDirection = unit(turned(sector.first, sector.sweep / 3, normal));
    OdGeVector3d textDirection;
    if (textInside)
        textDirection = turned(sector.first, sector.sweep / 2, normal);
    else
        textDirection = turned(textTurn > 0 ? sector.last : sector.first, textTurn, normal);
    newArcPoint = newVertex + arcDirection * radius;
    newTextPoint = newVertex + unit(textDirection) * radius;
    return newArcPoint;
}

double CLuDimensionCalculator::calcUcsXAngle(const OdGeMatrix3d& ucs)
{
    const OdGeMatrix3d inPlane = OdGeMatrix3d::worldToPlane(ucs.getCsZAxis()) * ucs;
    const OdGeVector3d xAxis = OdGeVector3d(OdGeVector3d::kXAxis).transformBy(inPlane);
    return -std::atan2(xAxis.y, xAxis.x);
}
