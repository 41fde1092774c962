/*
 * Computes points, boxes and nearest points of lines and bulge arcs, and finds where two of them
 * meet. An arc is stored as its ends and bulge; centre, radius and start angle are derived on each
 * call from one vector, which runs from the start to the centre. The intersection first rules out
 * pairs whose boxes are apart, then picks a routine by the kinds of segment. These routines
 * collect ends that touch, add calculated candidates that lie on both segments, and merge points
 * within tolerance.
 */
#include "sdk/profiles/FMSegment2D.h"

#include <algorithm>

namespace FacetModeler {

namespace {

OdGeVector2d toCenter(const OdGePoint2d& start, const OdGePoint2d& end, double bulge)
{
    // The bulge must not be zero, which callers ensure through isArc(). From (1,0) to (0,1) with
    // bulge 0.4142 the factor is (2.4142 - 0.4142) / 4 = 0.5, so the vector is (-0.5,0.5) +
    // (-0.5,-0.5) = (-1,0) and the centre is the origin.
    const OdGeVector2d chord = end - start;
    return chord / 2 + chord.perpVector() * ((1 / bulge - bulge) / 4);
}

} // namespace

OdGePoint2d Segment2D::center() const
{
    return isArc() ? m_start + toCenter(m_start, m_end, m_bulge) : m_start.midpointTo(m_end);
}

double Segment2D::radius() const
{
    return isArc() ? toCenter(m_start, m_end, m_bulge).length() : 0;
}

double Segment2D::startAngle() const
{
    return isArc() ? (-toCenter(m_start, m_end, m_bulge)).angle() : 0;
}

OdGePoint2d Segment2D::pointAt(double param) const
{
    if (!isArc())
        return m_start + (m_end - m_start) * param;
    // An arc returns its stored ends exactly, without the rounding of the trigonometry, and does
    // not run past them. A line, above, does extrapolate outside 0 to 1.
    if (param <= 0)
        return m_start;
    if (param >= 1)
        return m_end;
    return center() + OdGeVector2d::polar(startAngle() + sweep() * param, radius());
}

OdGeVector2d Segment2D::tangentAt(double param) const
{
    if (!isArc())
        return (m_end - m_start).normal();
    const OdGeVector2d spoke = OdGeVector2d::polar(startAngle() + sweep() * param);
    return m_bulge > 0 ? spoke.perpVector() : -spoke.perpVector();
}

double Segment2D::length() const
{
    return isArc() ? radius() * std::abs(sweep()) : m_start.distanceTo(m_end);
}

OdGeExtents2d Segment2D::extents() const
{
    OdGeExtents2d box;
    box.addPoint(m_start).addPoint(m_end);
    if (!isArc())
        return box;
    const double start = startAngle();
    const double turn = std::abs(sweep());
    const double direction = m_bulge > 0 ? 1 : -1;
    const OdGePoint2d middle = center();
    const double r = radius();
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double at = quarter * kHalfPi;
        // A circle reaches its extremes at the four axis directions, and one counts only if the
        // arc passes it. For an arc from 45 to 135 degrees the turn is 90: the direction at 90 is
        // 45 along and is added, the one at 0 is 315 along and is not.
        if (OdGe::normalizeAngle((at - start) * direction) < turn)
            box.addPoint(middle + OdGeVector2d::polar(at, r));
    }
    return box;
}

double Segment2D::paramOf(const OdGePoint2d& point) const
{
    if (!isArc()) {
        const OdGeVector2d chord = m_end - m_start;
        const double lengthSqrd = chord.lengthSqrd();
        // A line of no length has no direction to project on, so its parameter is 0.
        return lengthSqrd > 0 ? std::clamp((point - m_start).dotProduct(chord) / lengthSqrd, 0.0, 1.0) : 0;
    }
    const OdGeVector2d spoke = point - center();
    const double turn = std::abs(sweep());
    // The angle travelled from the start in the arc's own direction; 45 degrees into a quarter
    // circle gives the parameter 0.5.
    const double along = OdGe::normalizeAngle((spoke.angle() - startAngle()) * (m_bulge > 0 ? 1 : -1));
    if (along <= turn)
        return along / turn;
    // Beyond the sweep the nearest point is one of the ends, and a tie goes to the start.
    return point.distanceTo(m_start) <= point.distanceTo(m_end) ? 0 : 1;
}

Segment2D& Segment2D::reverse()
{
    std::swap(m_start, m_end);
    // Swapping the ends alone would make the arc bulge to the other side of its chord.
    m_bulge = -m_bulge;
    return *this;
}

} // namespace FacetModeler

namespace FacetModeler {

namespace {

void addDistinct(std::vector<OdGePoint2d>& points, const OdGePoint2d& point, double tol)
{
    // The point added first stays. The routines add ends before calculated crossings, so an exact
    // end wins over a rounded crossing beside it.
    for (const OdGePoint2d& known : points)
        if (known.distanceTo(point) <= tol)
            return;
    points.push_back(point);
}

/// Ends of either that lie on the other: touching at an end, also where rounding leaves a crossing just short.
void addEndsOnOther(std::vector<OdGePoint2d>& points, const Segment2D& first, const Segment2D& second, double tol)
{
    for (const OdGePoint2d& end : {first.startPt(), first.endPt()})
        if (second.distanceTo(end) <= tol)
            addDistinct(points, end, tol);
    for (const OdGePoint2d& end : {second.startPt(), second.endPt()})
        if (first.distanceTo(end) <= tol)
            addDistinct(points, end, tol);
}

void addIfOnBoth(std::vector<OdGePoint2d>& points, const OdGePoint2d& point, const Segment2D& first,
                 const Segment2D& second, double tol)
{
    // Candidates come from whole lines and circles, so they may lie beyond the ends of either
    // segment.
    if (first.distanceTo(point) <= tol && second.distanceTo(point) <= tol)
        addDistinct(points, point, tol);
}

SegmentMeeting lineWithLine(const Segment2D& first, const Segment2D& second, double tol)
{
    SegmentMeeting meeting;
    const OdGeVector2d along = first.endPt() - first.startPt();
    const OdGeVector2d across = second.endPt() - second.startPt();
    const double length = along.length();
    // The cross product divided by the length is the distance from the first line. Along (10,0),
    // an offset of (3,0.5) gives 5, which is 0.5 away; scaling the tolerance by the length saves
    // the division.
    const bool collinear = length > 0 &&
                           std::abs(along.crossProduct(second.startPt() - first.startPt())) <= tol * length &&
                           std::abs(along.crossProduct(second.endPt() - first.startPt())) <= tol * length;
    addEndsOnOther(meeting.points, first, second, tol);
    if (collinear) {
        // Collinear segments that only touch end to end share one point, which is no overlap.
        meeting.overlap = meeting.points.size() >= 2;
        return meeting;
    }
    const double cross = along.crossProduct(across);
    if (cross != 0) {
        const OdGeVector2d offset = second.startPt() - first.startPt();
        const double t = offset.crossProduct(across) / cross;
        // For (0,0)-(4,0) and (1,-1)-(1,1), t is 2 / 8 = 0.25 and the point (1,0). A crossing
        // beyond the first segment is clamped to its end, and then dropped unless that end lies on
        // the second.
        addIfOnBoth(meeting.points, first.startPt() + along * std::clamp(t, 0.0, 1.0), first, second, tol);
    }
    return meeting;
}

SegmentMeeting lineWithArc(const Segment2D& line, const Segment2D& arc, double tol)
{
    SegmentMeeting meeting;
    addEndsOnOther(meeting.points, line, arc, tol);
    const OdGeVector2d direction = (line.endPt() - line.startPt()).normal();
    const OdGePoint2d center = arc.center();
    const double r = arc.radius();
    // The foot of the perpendicular from the centre lies midway between the two crossings: with
    // radius 5 and distance 3 they are 4 to either side.
    const OdGePoint2d foot = line.startPt() + direction * (center - line.startPt()).dotProduct(direction);
    const double distance = center.distanceTo(foot);
    // Near tangency gives one point instead of two almost equal ones, also when the line passes
    // just outside the circle.
    if (std::abs(distance - r) <= tol) {
        addIfOnBoth(meeting.points, foot, line, arc, tol);
    } else if (distance < r) {
        const double half = std::sqrt(r * r - distance * distance);
        addIfOnBoth(meeting.points, foot - direction * half, line, arc, tol);
        addIfOnBoth(meeting.points, foot + direction * half, line, arc, tol);
    }
    return meeting;
}

SegmentMeeting arcWithArc(const Segment2D& first, const Segment2D& second, double tol)
{
    SegmentMeeting meeting;
    addEndsOnOther(meeting.points, first, second, tol);
    const OdGePoint2d c1 = first.center();
    const double r1 = first.radius();
    const double r2 = second.radius();
    const OdGeVector2d between = second.center() - c1;
    const double d = between.length();
    // Concentric circles cannot cross, and the direction between their centres, needed below, does
    // not exist.
    if (d <= tol) {
        meeting.overlap = std::abs(r1 - r2) <= tol && meeting.points.size() >= 2;
        return meeting;
    }
    const OdGeVector2d u = between / d;
    if (std::abs(d - (r1 + r2)) <= tol) {
        // The small gap or overlap between the circles is split, so the point is equally far from
        // both.
        addIfOnBoth(meeting.points, c1 + u * (r1 + (d - r1 - r2) / 2), first, second, tol);
    } else if (std::abs(d - std::abs(r1 - r2)) <= tol) {
        // Inner tangency lies on the side of the smaller circle's centre as seen from the
        // larger's, hence the opposite direction when the first circle is the smaller.
        addIfOnBoth(meeting.points, r1 >= r2 ? c1 + u * r1 : c1 - u * r1, first, second, tol);
    } else if (d < r1 + r2 && d > std::abs(r1 - r2)) {
        // The distance from the first centre to the common chord, whose half length is h. Two
        // radii of 5 with centres 6 apart give a = 36 / 12 = 3 and h = 4.
        const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
        const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
        addIfOnBoth(meeting.points, c1 + u * a - u.perpVector() * h, first, second, tol);
        addIfOnBoth(meeting.points, c1 + u * a + u.perpVector() * h, first, second, tol);
    }
    return meeting;
}

} // namespace

SegmentMeeting intersect(const Segment2D& first, const Segment2D& second, const OdGeTol& tol)
{
    const double reach = tol.equalPoint();
    if (first.extents().isDisjoint(second.extents(), reach))
        return {};
    if (!first.isArc() && !second.isArc())
        return lineWithLine(first, second, reach);
    if (!first.isArc())
        return lineWithArc(first, second, reach);
    // The routine expects the line first, so the arguments change places.
    if (!second.isArc())
        return lineWithArc(second, first, reach);
    return arcWithArc(first, second, reach);
}

} // namespace FacetModeler
