// The fillet of two polylines.

#include "fillet/LuFilletChamferHelper.h"
#include "fillet/LuFilletEngine.h"
#include "fillet/LuGeometry.h"
#include "fillet/arcs/LuTangentArcs.h"
#include "fillet/polylines/LuPolylineJoin.h"
#include "kernel/geometry/LuCurvesHelper.h"

using LuTangentArcs::directionAt;
using LuTangentArcs::kZero;

namespace {

using LuPolylineJoin::Vertex;
using LuPolylineJoin::Vertices;

/// The polyline itself, or a lightweight copy of a 2D one; null when that cannot be made.
OdDbPolylinePtr lightweight(const OdDbCurvePtr& curve)
{
    // The copy serves for reading segments. The joined result is written to the curve the caller
    // passed in, so a 2D polyline stays one.
    if (const OdDbPolylinePtr polyline = OdDbPolyline::cast(curve))
        return polyline;
    const OdDbPolylinePtr copy = OdDbPolyline::createObject();
    return copy->convertFrom(curve, false) == eOk ? copy : nullptr;
}

/// A pick on the last vertex counts as one on the last segment.
double paramOfPick(const OdDbPolyline& polyline, const OdGePoint3d& pick)
{
    double param = 0;
    double end = 0;
    polyline.getParamAtPoint(pick, param);
    polyline.getEndParam(end);
    // With an end parameter of 3, a pick on the last vertex gives 2.5, which truncates to segment
    // 2 instead of a segment 3 that does not exist.
    return param >= end ? std::max(end - 0.5, 0.0) : param;
}

/// The picked segment of a polyline, with bulges as they are seen from a normal.
class PickedSegment {
public:
    // The whole part of the parameter is the segment's index and the rest is the pick's place
    // along it. The polyline is held by reference and must outlive this object.
    PickedSegment(const OdDbPolyline& polyline, double param, const OdGeVector3d& normal)
        : m_polyline(polyline), m_param(param), m_index(static_cast<int>(param)), m_normal(normal)
    {}

    int index() const { return m_index; }
    // The segment that starts at the last vertex: index 4 of 5 vertices.
    bool isClosing() const { return m_index + 1 >= m_polyline.numVerts(); }
    bool isArc() const { return m_polyline.segType(m_index) == OdDbPolyline::kArc; }
    Vertex first() const { return vertex(m_index); }

    // The modulo brings a closing segment back to vertex 0.
    OdGeLineSeg3d line() const { return {first().point, vertex((m_index + 1) % m_polyline.numVerts()).point}; }
    OdGeCircArc3d arc() const
    {
        OdGeCircArc3d curve;
        m_polyline.getArcSegAt(m_index, curve);
        return curve;
    }

    // Compares the segment's own direction at a point with a given one; a right angle counts as
    // running along.
    bool runsAlong(const OdGeVector3d& direction, const OdGePoint3d& at) const
    {
        return (isArc() ? directionAt(arc(), at) : line().direction()).dotProduct(direction) >= 0;
    }
    /// Whether a point on a straight segment's line lies ahead of the pick.
    bool leadsTo(const OdGePoint3d& point) const { return line().closestParamTo(point, true) > m_param - m_index; }
    /// Whether a straight segment would be turned round by moving that end to a point.
    bool isOvershotBy(const OdGePoint3d& point, bool atEnd) const
    {
        // The parameter is 0 at the start and 1 at the end. On a segment 10 long, moving the end
        // to 2 before the start gives -0.2, which would reverse it. Arcs are exempt.
        const double param = line().closestParamTo(point, true);
        return !isArc() && (atEnd ? param < -kZero : param > 1 + kZero);
    }
    /// The bulge, in the polyline's own direction, after moving one end to a point.
    double bulgeUpTo(const OdGePoint3d& point, bool atEnd) const
    {
        return isArc() ? LuCurvesHelper::ExtendGeObjectTo(arc(), point, atEnd).bulge(m_normal) : 0;
    }

    /// The vertices that lead into the segment, walking the polyline forwards or backwards.
    Vertices approach(bool forwards) const
    {
        // Of 5 vertices with segment 2 picked, forwards gives 0, 1, 2 and backwards gives 4, 3.
        // The last vertex returned is the one from which the path enters the picked segment.
        return forwards ? walk(0, m_index) : walk(lastIndex(), m_index + 1, true);
    }
    /// Those that follow it.
    Vertices departure(bool forwards) const
    {
        // The complement of approach for the same direction: in that example 3, 4 forwards and 2,
        // 1, 0 backwards.
        return forwards ? walk(m_index + 1, lastIndex()) : walk(m_index, 0, true);
    }

private:
    int lastIndex() const { return m_polyline.numVerts() - 1; }

    Vertex vertex(int index) const
    {
        Vertex result;
        m_polyline.getPointAt(index, result.point);
        m_polyline.getWidthsAt(index, result.startWidth, result.endWidth);
        // A bulge changes sign when seen from the other side: 0.5 on a polyline that faces the
        // opposite way reads as -0.5.
        result.bulge = m_polyline.getBulgeAt(index) * (m_polyline.normal().dotProduct(m_normal) < 0 ? -1 : 1);
        return result;
    }

    /// Vertices `from` to `to`, or `to` to `from` walked backwards.
    Vertices walk(int from, int to, bool backwards = false) const
    {
        Vertices vertices;
        // Collected in ascending order even for a backward walk, because reversed() takes each
        // bulge from the vertex that came before. An empty range gives no vertices.
        for (int index = backwards ? to : from; index <= (backwards ? from : to); ++index)
            vertices.push_back(vertex(index));
        return backwards ? LuPolylineJoin::reversed(vertices) : vertices;
    }

    const OdDbPolyline& m_polyline;
    double m_param;
    int m_index;
    OdGeVector3d m_normal;
};

/// The joined polyline lies in the first one's plane, so the second has to.
bool canJoin(const OdDbPolyline& first, const OdDbPolyline& second)
{
    // Heights are measured along the first polyline's normal, against its elevation. The tolerance
    // depends on the point's distance from the origin, where coordinates lose precision.
    const OdGeVector3d normal = first.normal();
    for (int index = 0; index < second.numVerts(); ++index) {
        OdGePoint3d point;
        second.getPointAt(index, point);
        const double height = point.asVector().dotProduct(normal) - first.elevation();
        if (std::abs(height) > LuGeometry::FixTolerance(OdGeContext::gTol.equalPoint(), point.asVector().length()))
            return false;
    }
    // Straight segments fit once their vertices do, but an arc also needs its own plane parallel
    // to the first one's.
    return !second.hasBulges() || second.normal().isParallelTo(normal);
}

/// The joined polyline lies in the plane of the first one and has the properties that both share.
void join(const OdDbCurvePtr& first, const OdDbCurvePtr& second, std::initializer_list<Vertices> stretches,
          OdDbDatabase* database)
{
    // The stretches are strung together in the order given, so the caller must pass them in path
    // order: approach, corner, departure.
    Vertices path;
    for (const Vertices& stretch : stretches)
        path.insert(path.end(), stretch.begin(), stretch.end());
    LuPolylineJoin::join(first, second, path, LuPolylineJoin::Properties::Shared, database);
}

// The fillet arc with its touching points. Once returned by filletBetween, the arc runs from
// onFirst to onSecond.
struct Fillet {
    OdGeCircArc3d arc;
    OdGePoint3d onFirst;
    OdGePoint3d onSecond;
};

std::optional<Fillet> filletBetween(CLuFilletEngine& engine, const PickedSegment& first, const PickedSegment& second,
                                    const OdGePoint3d& pick1, const OdGePoint3d& pick2, double radius,
                                    const OdGeVector3d& normal)
{
    // Picks the construction by the kinds of the two segments. The mixed one takes the circle
    // before the line, so when the second segment is the arc, the segments, picks and touching
    // points are all swapped, which keeps onFirst on the first polyline.
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    Fillet f;
    bool built = false;
    if (first.isArc() && second.isArc())
        built = engine.getArcTan2Arcs(first.arc(), second.arc(), pick1, pick2, radius, f.arc, f.onFirst, f.onSecond) ==
                CLuFilletEngine::kBuilt;
    else if (first.isArc())
        built = engine.getArcTanCircleLine(first.arc(), second.line(), pick1, pick2, radius, f.arc, f.onFirst,
                                           f.onSecond, toPlane);
    else if (second.isArc())
        built = engine.getArcTanCircleLine(second.arc(), first.line(), pick2, pick1, radius, f.arc, f.onSecond,
                                           f.onFirst, toPlane);
    else
        built = engine.getArcTan2Line(first.line(), second.line(), pick1, pick2, radius, f.arc, f.onFirst,
                                      f.onSecond) == CLuFilletEngine::kBuilt;
    if (!built)
        return std::nullopt;
    // The caller derives walking directions and the bulge from the arc's sense, so an arc whose
    // end is nearer to onFirst is turned round.
    if (f.arc.startPoint().distanceTo(f.onFirst) > f.arc.endPoint().distanceTo(f.onFirst))
        f.arc.reverseParam();
    return f;
}

} // namespace

void CLuFilletEngine::fillet2Polylines(OdDbCurvePtr first, OdDbCurvePtr second, const OdGePoint3d& firstPick,
                                       const OdGePoint3d& secondPick)
{
    const OdDbPolylinePtr polyline1 = lightweight(first);
    const OdDbPolylinePtr polyline2 = lightweight(second);
    // Fewer than two vertices means there is no segment to fillet.
    if (!polyline1 || !polyline2 || polyline1->numVerts() < 2 || polyline2->numVerts() < 2 ||
        !canJoin(*polyline1, *polyline2))
        return reportUnsupportedPair();

    // The second polyline's bulges are read against this normal too, so that both sets of vertices
    // can go into one path.
    const OdGeVector3d normal = polyline1->normal();
    const double param1 = paramOfPick(*polyline1, firstPick);
    const double param2 = paramOfPick(*polyline2, secondPick);
    const PickedSegment segment1(*polyline1, param1, normal);
    const PickedSegment segment2(*polyline2, param2, normal);
    const double radius = workingRadius();
    // Two straight segments with no radius simply meet at their intersection, so no arc is needed.
    if (radius == 0 && !segment1.isArc() && !segment2.isArc())
        return fillet2PolylinesWithRadZero(first, second, polyline1, polyline2, param1, param2);
    // The joined path is an open run of vertices cut at the picked segments, and a closing segment
    // has no following vertex to cut at. Without trimming the polylines stay as they are, so it is
    // allowed.
    if (m_bTrim && (segment1.isClosing() || segment2.isClosing()))
        return reportUnsupportedPair();

    const std::optional<Fillet> fillet =
        filletBetween(*this, segment1, segment2, firstPick, secondPick, radius, normal);
    if (!fillet)
        return;
    // Without trimming the arc is added as a curve of its own and neither polyline is touched.
    if (!m_bTrim) {
        makeHelper().CreateDbArc(fillet->arc, polyline1, polyline2);
        return;
    }

    // The arc leads from the first polyline to the second. Where a polyline runs with the arc at
    // its touching point it is walked forwards, otherwise backwards.
    const bool forwards1 = segment1.runsAlong(directionAt(fillet->arc, fillet->onFirst), fillet->onFirst);
    const bool forwards2 = segment2.runsAlong(directionAt(fillet->arc, fillet->onSecond), fillet->onSecond);
    // Walking the first polyline forwards moves the end of its segment; walking the second
    // forwards moves the start, hence the negation. Nothing has been changed yet when this
    // returns.
    if (segment1.isOvershotBy(fillet->onFirst, forwards1) || segment2.isOvershotBy(fillet->onSecond, !forwards2))
        return reportNoValidFillet(radius);

    Vertices approach = segment1.approach(forwards1);
    // The last approach vertex now starts the shortened or prolonged picked segment. bulgeUpTo
    // answers in the polyline's own direction, so a backward walk negates it.
    approach.back().bulge = segment1.bulgeUpTo(fillet->onFirst, forwards1) * (forwards1 ? 1 : -1);
    const Vertex picked2 = segment2.first();
    // The first corner vertex starts the fillet arc, the second starts what remains of the second
    // segment. With three vertices in both polylines, segment 1 picked on the first and segment 0
    // on the second, both walked forwards, the path has 2 + 2 + 2 vertices.
    const Vertices corner{{fillet->onFirst, fillet->arc.bulge(normal), approach.back().startWidth, picked2.endWidth},
                          {fillet->onSecond, segment2.bulgeUpTo(fillet->onSecond, !forwards2) * (forwards2 ? 1 : -1),
                           picked2.startWidth, picked2.endWidth}};
    join(first, second, {approach, corner, segment2.departure(forwards2)}, m_pDatabase);
}

void CLuFilletEngine::fillet2PolylinesWithRadZero(OdDbCurvePtr first, OdDbCurvePtr second,
                                                  OdDbPolylinePtr firstPolyline, OdDbPolylinePtr secondPolyline,
                                                  double firstParam, double secondParam)
{
    // Both segments use the first polyline's normal, as join() expects of the vertices it is
    // given.
    const PickedSegment segment1(*firstPolyline, firstParam, firstPolyline->normal());
    const PickedSegment segment2(*secondPolyline, secondParam, firstPolyline->normal());
    const OdGePoint3dArray corners =
        getIntersectionPointArray(firstPolyline, secondPolyline, segment1.index(), segment2.index());
    // Parallel segments have no intersection and so no corner. The index of a closing segment has
    // no vertex after it from which a departure could start.
    if (corners.empty() || segment1.isClosing() || segment2.isClosing())
        return reportUnsupportedPair();

    // The first polyline keeps its direction, so it either leads into the corner or out of it.
    const bool firstLeadsIn = segment1.leadsTo(corners.first());
    // True when the corner lies ahead of the pick. A pick at 0.3 with the corner at 1.2 leads in;
    // a corner at -0.5 does not.
    const bool secondLeadsIn = segment2.leadsTo(corners.first());
    // The corner vertex starts the segment that leaves the corner, so it takes that segment's
    // widths. Its bulge is 0 because both segments are straight.
    const Vertex leaving = (firstLeadsIn ? segment2 : segment1).first();
    const Vertices corner{{corners.first(), 0, leaving.startWidth, leaving.endWidth}};
    // Two polylines that both lead in would collide head-on, so the second is walked backwards.
    // The same holds when both lead out, with the second walked backwards as the approach.
    if (firstLeadsIn)
        join(first, second, {segment1.approach(true), corner, segment2.departure(!secondLeadsIn)}, m_pDatabase);
    else
        join(first, second, {segment2.approach(secondLeadsIn), corner, segment1.departure(true)}, m_pDatabase);
}

OdGePoint3dArray CLuFilletEngine::getIntersectionPointArray(OdDbPolylinePtr first, OdDbPolylinePtr second,
                                                            int firstSegment, int secondSegment)
{
    // The whole index serves as the parameter, since no pick position is needed to get the line.
    const OdGeLineSeg3d line1 = PickedSegment(*first, firstSegment, first->normal()).line();
    const OdGeLineSeg3d line2 = PickedSegment(*second, secondSegment, first->normal()).line();
    OdGePoint3dArray points;
    // A segment without length has no direction to prolong. Both lines are extended, so the corner
    // may lie beyond the ends; an empty result makes the caller report the pair.
    if (line1.length() > kZero && line2.length() > kZero) {
        for (const OdGeIntersection3d& meeting : line1.intersectWith(line2, OdGe::kExtendBoth))
            points.append(meeting.point);
    }
    return points;
}
