#include "boundary/regions/LuRegionHelper.h"

#include "kernel/core/LuResult.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGePointGrid.h"

// Open polylines joined end to end into closed ones. The vertices of a 2D polyline are objects, so the ends are read
// from its first and last vertex, not from its whole shape: a chain of thousands of pieces grows in linear time.

namespace {

using JoinCase = LuRegionHelper::JoinCase;
using Vertices = std::vector<OdDb2dVertexPtr>;

struct Ends {
    OdGePoint3d start;
    OdGePoint3d end;
};

OdGePoint3d worldPointOf(const OdDb2dPolyline& polyline, const OdDb2dVertex& vertex)
{
    const OdGePoint3d position = vertex.position();
    return polyline.plane().evalPoint({position.x, position.y});
}

/// Without opening those between, which a long chain has many of. Null for a polyline without vertices.
std::pair<OdDb2dVertexPtr, OdDb2dVertexPtr> firstAndLast(const OdDb2dPolyline& polyline,
                                                         OdDb::OpenMode mode = OdDb::kForRead)
{
    const OdDbObjectIteratorPtr vertices = polyline.vertexIterator();
    vertices->start(true);
    const OdDb2dVertexPtr first = OdDb2dVertex::cast(vertices->entity(mode));
    vertices->start(false);
    return {first, OdDb2dVertex::cast(vertices->entity(mode))};
}

Ends endsOf(const OdDb2dPolyline& polyline)
{
    const auto [first, last] = firstAndLast(polyline);
    if (!first || !last)
        return {};
    return {worldPointOf(polyline, *first), worldPointOf(polyline, *last)};
}

bool atStartOfTarget(JoinCase joinCase)
{
    return joinCase == LuRegionHelper::kStartToStart || joinCase == LuRegionHelper::kStartToEnd;
}

bool takesSourceReversed(JoinCase joinCase)
{
    return joinCase == LuRegionHelper::kStartToStart || joinCase == LuRegionHelper::kEndToEnd;
}

/// Turns the source round in its vertices' values; the order of the walk that copies them completes it.
void reverseValues(const Vertices& vertices)
{
    struct Values {
        double bulge, startWidth, endWidth;
    };
    std::vector<Values> before;
    for (const OdDb2dVertexPtr& vertex : vertices)
        before.push_back({vertex->bulge(), vertex->startWidth(), vertex->endWidth()});
    for (std::size_t index = vertices.size(); index-- > 1;) {
        vertices[index]->setBulge(-before[index - 1].bulge);
        vertices[index]->setStartWidth(before[index - 1].startWidth);
        vertices[index]->setEndWidth(before[index - 1].endWidth);
    }
}

void takeValuesOf(OdDb2dVertex& target, const OdDb2dVertex& source)
{
    target.setBulge(source.bulge());
    target.setStartWidth(source.startWidth());
    target.setEndWidth(source.endWidth());
}

/// A source vertex's bulge as the target sees it: an arc of a polyline that faces the other way turns round.
double bulgeInto(const OdDb2dPolyline& target, const OdDb2dPolyline& source, const OdDb2dVertex& vertex)
{
    return source.normal().dotProduct(target.normal()) < 0 ? -vertex.bulge() : vertex.bulge();
}

/// A copy of a source vertex in the target's plane.
OdDb2dVertexPtr copyInto(const OdDb2dPolyline& target, const OdDb2dPolyline& source, const OdDb2dVertex& vertex)
{
    const OdDb2dVertexPtr copy = OdDb2dVertex::cast(vertex.clone());
    const OdGePoint2d inTarget = target.plane().paramOf(worldPointOf(source, vertex));
    copy->setPosition(OdGePoint3d(inTarget.x, inTarget.y, target.elevation()));
    copy->setBulge(bulgeInto(target, source, vertex));
    return copy;
}

/// The walk that copies the source's vertices to the target, leaving out the one at the point where they meet.
void transfer(OdDb2dPolyline& target, OdDb2dPolyline& source, const Vertices& vertices, const OdGePoint3d& joinPoint,
              JoinCase joinCase, double tolerance)
{
    const bool forward = joinCase == LuRegionHelper::kStartToStart || joinCase == LuRegionHelper::kEndToStart;
    const bool inFront = atStartOfTarget(joinCase);
    bool compare = true;
    for (std::size_t step = 0; step < vertices.size(); ++step) {
        const OdDb2dVertex& vertex = *vertices[forward ? step : vertices.size() - 1 - step];
        if (compare && worldPointOf(source, vertex).distanceTo(joinPoint) <= tolerance) {
            if (const OdDb2dVertexPtr last = firstAndLast(target, OdDb::kForWrite).second; last && !inFront) {
                takeValuesOf(*last, vertex);
                last->setBulge(bulgeInto(target, source, vertex));
            }
            compare = false;
            continue;
        }
        compare = true;
        const OdDb2dVertexPtr copy = copyInto(target, source, vertex);
        if (inFront)
            target.insertVertexAt(nullptr, copy);
        else
            target.appendVertex(copy);
    }
}

/// The vertex that repeats the other end goes; at the front it hands its segment to the one at the back first.
void closeWhereEndsMeet(OdDb2dPolyline& target, JoinCase joinCase, double tolerance)
{
    const Ends ends = endsOf(target);
    if (ends.start.distanceTo(ends.end) > tolerance)
        return;
    const auto [first, last] = firstAndLast(target, OdDb::kForWrite);
    if (!first || first == last)
        return;
    if (atStartOfTarget(joinCase)) {
        takeValuesOf(*last, *first);
        first->erase();
    } else {
        // Its values belong to no segment; those of the first vertex are the first segment's own.
        last->erase();
    }
    target.makeClosed();
}

void join(OdDb2dPolyline& target, OdDb2dPolyline& source, const OdGePoint3d& joinPoint, JoinCase joinCase,
          bool extendToPoint, double tolerance)
{
    const Ends targetEnds = endsOf(target);
    const Ends sourceEnds = endsOf(source);
    const bool joinsAnEnd =
        joinPoint.distanceTo(targetEnds.start) <= tolerance || joinPoint.distanceTo(targetEnds.end) <= tolerance ||
        joinPoint.distanceTo(sourceEnds.start) <= tolerance || joinPoint.isEqualTo(sourceEnds.end, OdGeContext::gTol);
    if (extendToPoint && !joinsAnEnd) {
        target.extend(atStartOfTarget(joinCase), joinPoint);
        source.extend(joinCase == LuRegionHelper::kStartToStart || joinCase == LuRegionHelper::kEndToStart, joinPoint);
    }

    const Vertices vertices = source.openVertices(OdDb::kForWrite);
    if (takesSourceReversed(joinCase))
        reverseValues(vertices);
    transfer(target, source, vertices, joinPoint, joinCase, tolerance);
    closeWhereEndsMeet(target, joinCase, tolerance);
    source.erase();
}

/// The first of the four ways in which the chain and the candidate may meet, trying the chain's start before its end
/// and the candidate's start before its end.
std::optional<std::pair<JoinCase, OdGePoint3d>> meeting(const Ends& chain, const Ends& candidate, double tolerance)
{
    if (chain.start.distanceTo(candidate.start) <= tolerance)
        return std::pair(LuRegionHelper::kStartToStart, chain.start);
    if (chain.start.distanceTo(candidate.end) <= tolerance)
        return std::pair(LuRegionHelper::kStartToEnd, chain.start);
    if (chain.end.distanceTo(candidate.start) <= tolerance)
        return std::pair(LuRegionHelper::kEndToStart, chain.end);
    if (chain.end.distanceTo(candidate.end) <= tolerance)
        return std::pair(LuRegionHelper::kEndToEnd, chain.end);
    return std::nullopt;
}

/// The open polylines still to be joined, found by their ends.
class OpenPolylines {
public:
    OpenPolylines(std::vector<OdDb2dPolylinePtr> polylines, double tolerance)
        : m_polylines(std::move(polylines)), m_taken(m_polylines.size(), false), m_grid(tolerance)
    {
        for (int index = 0; index < int(m_polylines.size()); ++index) {
            m_ends.push_back(endsOf(*m_polylines[index]));
            m_grid.add(m_ends[index].start, index);
            m_grid.add(m_ends[index].end, index);
        }
    }

    /// The first one in the list that is not taken yet.
    OdDb2dPolylinePtr takeFirst()
    {
        while (m_next < int(m_polylines.size()) && m_taken[m_next])
            ++m_next;
        if (m_next == int(m_polylines.size()))
            return nullptr;
        m_taken[m_next] = true;
        return m_polylines[m_next];
    }

    /// Of those that meet an end of the chain, the first in the list, which is then taken.
    std::optional<int> takeMeeting(const Ends& chain)
    {
        int first = std::numeric_limits<int>::max();
        for (const OdGePoint3d& end : {chain.start, chain.end}) {
            m_grid.forEachNear(end, [&](int index) {
                if (!m_taken[index])
                    first = std::min(first, index);
                return false;
            });
        }
        if (first == std::numeric_limits<int>::max())
            return std::nullopt;
        m_taken[first] = true;
        return first;
    }

    const OdDb2dPolylinePtr& operator[](int index) const { return m_polylines[index]; }
    const Ends& endsAt(int index) const { return m_ends[index]; }

private:
    std::vector<OdDb2dPolylinePtr> m_polylines;
    std::vector<Ends> m_ends;
    std::vector<bool> m_taken;
    OdGePointGrid m_grid;
    int m_next = 0;
};

double toleranceOf(const std::vector<OdDb2dPolylinePtr>& polylines)
{
    OdGeExtents3d extents;
    for (const OdDb2dPolylinePtr& polyline : polylines)
        LuCurvesHelper::GetDbObjectExtents(polyline.get(), extents);
    return LuCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, extents).equalPoint();
}

} // namespace

int LuRegionHelper::joinPolylines(OdArray<OdSmartPtr<OdDbPolyline>>& polylines,
                                  OdArray<OdSmartPtr<OdDb2dPolyline>>& closed)
{
    std::vector<OdDb2dPolylinePtr> open;
    OdArray<OdSmartPtr<OdDbPolyline>> stillOpen;
    for (const OdSmartPtr<OdDbPolyline>& polyline : std::as_const(polylines)) {
        const OdDb2dPolylinePtr converted = ConvertTo2D(polyline);
        if (converted && converted->isClosed()) {
            closed.append(converted);
            continue;
        }
        if (converted && !converted->openVertices().empty())
            open.push_back(converted);
        stillOpen.append(polyline);
    }
    polylines = stillOpen;

    const double tolerance = toleranceOf(open);
    OpenPolylines pieces(std::move(open), tolerance);
    while (const OdDb2dPolylinePtr chain = pieces.takeFirst()) {
        Ends ends = endsOf(*chain);
        while (const std::optional<int> candidate = pieces.takeMeeting(ends)) {
            const auto [joinCase, point] = *meeting(ends, pieces.endsAt(*candidate), tolerance);
            join(*chain, *pieces[*candidate], point, joinCase, false, tolerance);
            if (chain->isClosed()) {
                closed.append(chain);
                break;
            }
            ends = endsOf(*chain);
        }
    }
    return LuResult::kNormal;
}

OdSmartPtr<OdDb2dPolyline> LuRegionHelper::ConvertTo2D(OdSmartPtr<OdRxObject> polyline)
{
    if (const OdDb2dPolylinePtr old = OdDb2dPolyline::cast(polyline))
        return old;
    const OdSmartPtr<OdDbPolyline> lightweight = OdDbPolyline::cast(polyline);
    if (!lightweight)
        return nullptr;
    const OdDb2dPolylinePtr converted = OdDb2dPolyline::createObject();
    lightweight->convertTo(converted, false);
    return converted;
}

void LuRegionHelper::appendToPolyline(OdSmartPtr<OdDb2dPolyline> target, OdSmartPtr<OdDb2dPolyline> source,
                                      OdGePoint3d& joinPoint, int joinCase, bool extendToPoint)
{
    if (!target || !source || joinCase < kStartToStart || joinCase > kEndToEnd)
        return;
    const double tolerance = LuCurvesHelper::GetEffectiveTolerance(LuCurvesHelper::GetNormalizedTolerance(target),
                                                                   LuCurvesHelper::GetNormalizedTolerance(source))
                                 .equalPoint();
    join(*target, *source, joinPoint, JoinCase(joinCase), extendToPoint, tolerance);
}
