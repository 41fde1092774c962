/*
 * Writes a ready-made path of vertices into the first polyline, erases the second, and moves the
 * dimensions attached to either onto the new segments. The old segments are recorded before any
 * vertex changes, and matched by geometry against the new ones after the commit, because segment
 * markers need not survive the join. Vertices that stay in place keep their origin, so a 2D
 * polyline can reuse their objects.
 */
#include "fillet/polylines/LuPolylineJoin.h"

#include "fillet/LuFilletChamferHelper.h"
#include "fillet/LuGeometry.h"
#include "fillet/polylines/LuWorkingPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/geometry/OdGeCurve3d.h"

#include <map>
#include <set>

namespace LuPolylineJoin {

namespace {

using Segment = std::shared_ptr<const OdGeCurve3d>;
using Segments = std::map<OdGsMarker, Segment>;

// Keyed by marker, the same number a dimension's edge path stores; should a marker repeat, the
// first curve is kept.
Segments segmentsOf(const OdDbCurve& polyline)
{
    Segments segments;
    for (const OdDbEntity::Edge& edge : polyline.edges())
        segments.emplace(edge.marker, edge.curve);
    return segments;
}

OdGePoint3d middleOf(const OdGeCurve3d& curve)
{
    const OdGeInterval range = curve.interval();
    return curve.evalPoint((range.lowerBound() + range.upperBound()) / 2);
}

/// Whether a segment of the joined polyline is what is left of an old one: it lies on the old segment's line or
/// circle, and the two overlap.
bool carries(const OdGeCurve3d& now, const OdGeCurve3d& before)
{
    if (now.type() != before.type())
        return false;
    // The tolerance takes in the distance from the origin and both lengths, as rounding errors
    // grow with them.
    const double size = before.getGeomExtents().minPoint().asVector().length() + before.length() + now.length();
    const OdGeTol tolerance(LuGeometry::FixTolerance(OdGeContext::gTol.equalPoint(), size));
    const auto onCarrier = [&](const OdGePoint3d& point) {
        return before.closestPointTo(point, true).isEqualTo(point, tolerance);
    };
    // The middle is needed as well as the ends, since two different circles can share both end
    // points.
    if (!onCarrier(now.startPoint()) || !onCarrier(now.endPoint()) || !onCarrier(middleOf(now)))
        return false;
    // Tested both ways. An old segment from 0 to 10 cut to 0 to 4 contains the new middle, 2. One
    // from 0 to 2 prolonged to 10 does not contain 5, but its own middle, 1, lies on the new
    // segment.
    return before.isOn(middleOf(now), tolerance) || now.isOn(middleOf(before), tolerance);
}

// The first match in marker order wins; nothing is returned when the old segment was cut away.
std::optional<OdGsMarker> markerCarrying(const Segments& joined, const OdGeCurve3d& old)
{
    for (const auto& [marker, segment] : joined) {
        if (carries(*segment, old))
            return marker;
    }
    return std::nullopt;
}

/// Where the dimensions of the two polylines pointed before the join.
class Associations {
public:
    // Must be built while both polylines still have their old geometry. A dimension attached to
    // both is stored once, as the ids form a set.
    Associations(const OdDbCurve& first, const OdDbCurve& second)
        : m_first(first.objectId()),
          m_second(second.objectId()), m_before{{m_first, segmentsOf(first)}, {m_second, segmentsOf(second)}}
    {
        for (const OdDbCurve* polyline : {&first, &second}) {
            for (const OdDbObjectId id : polyline->getPersistentReactors())
                m_ids.insert(id);
        }
    }

    /// Points each of them to the joined polyline's segment that carries its old one.
    void follow(OdDbCurve& joined) const
    {
        const Segments now = segmentsOf(joined);
        for (const OdDbObjectId id : m_ids) {
            // Reactors of other kinds give null here, and the loop below then does nothing for
            // them.
            const OdDbDimAssocPtr association = id.openAs<OdDbDimAssoc>(OdDb::kForWrite);
            for (int index = 0; association && index < OdDbDimAssoc::kPointCount; ++index) {
                if (const OdDbOsnapPointRefPtr reference = association->pointRef(index)) {
                    // Both paths are followed before the test, so that success with the first does
                    // not skip the second.
                    const bool main = follow(*association, reference->mainEntity(), now);
                    const bool other = follow(*association, reference->intersectEntity(), now);
                    if (main || other)
                        joined.addPersistentReactor(id);
                }
            }
        }
    }

private:
    bool follow(OdDbDimAssoc& association, OdDbFullSubentPath& path, const Segments& now) const
    {
        if (path.subentId().type() != OdDb::kEdgeSubentType)
            return false;
        for (const auto& [owner, segments] : m_before) {
            if (!path.objectIds().contains(owner))
                continue;
            const auto old = segments.find(path.subentId().index());
            const auto marker = old == segments.end() ? std::nullopt : markerCarrying(now, *old->second);
            // The path has not been touched yet, so it keeps what it named.
            if (!marker)
                return false;
            association.assertWriteEnabled();
            path.subentId().setIndex(*marker);
            // The second polyline is about to be erased and its segment now belongs to the first,
            // so the path must name that one instead.
            if (owner == m_second) {
                path.objectIds().remove(m_second);
                path.objectIds().append(m_first);
            }
            return true;
        }
        return false;
    }

    // Has to be declared, like m_second, ahead of m_before, whose initialiser uses both ids as
    // keys.
    OdDbObjectId m_first;
    OdDbObjectId m_second;
    std::map<OdDbObjectId, Segments> m_before;
    std::set<OdDbObjectId> m_ids;
};

/// The joined polyline is a new curve in the first one's place: it starts from the drawing's defaults, not from
/// what the first polyline had chosen, and keeps only what both polylines agree on.
void takeSharedProperties(const OdDbCurvePtr& first, const OdDbCurvePtr& second, OdDbDatabase* database)
{
    // A temporary curve that serves to gather properties; the first polyline then copies them.
    const OdDbCurvePtr fresh = OdDbPolyline::createObject();
    CLuFilletChamferHelper::UpdateProperties(fresh, first, second, database);
    first->setPropertiesFrom(fresh.get());
}

} // namespace

Vertices reversed(Vertices vertices)
{
    // Bulges 0.5, 0.2, 0 become 0, 0.2, 0.5 and then -0.2, -0.5, 0. Going forwards reads each next
    // bulge before it is overwritten.
    std::reverse(vertices.begin(), vertices.end());
    for (auto vertex = vertices.begin(); vertex != vertices.end(); ++vertex)
        vertex->bulge = std::next(vertex) == vertices.end() ? 0 : -std::next(vertex)->bulge;
    return vertices;
}

void join(const OdDbCurvePtr& first, const OdDbCurvePtr& second, const Vertices& path, Properties properties,
          OdDbDatabase* database)
{
    // Has to come first: the commit below replaces the geometry that it records.
    const Associations associations(*first, *second);
    if (properties == Properties::Shared)
        takeSharedProperties(first, second, database);

    CLuWorkingPolyline joined(first);
    const OdGePlane& plane = joined.plane();
    // The old vertices are set aside for matching, and the emptied list is filled from the path.
    CLuWorkingPolyline::Vertices kept = std::move(joined.vertices());
    joined.vertices().clear();
    for (const Vertex& vertex : path) {
        // A vertex that stays where it was keeps its vertex object in a 2D polyline.
        const OdGePoint2d point = plane.paramOf(vertex.point);
        const auto same =
            std::find_if(kept.begin(), kept.end(), [&](const auto& old) { return old.point.isEqualTo(point); });
        const int origin = same == kept.end() ? CLuWorkingPolyline::Vertex::kNew : same->origin;
        // A match is used up, so two path vertices at the same point cannot claim one vertex
        // object.
        if (same != kept.end())
            kept.erase(same);
        joined.vertices().push_back({{point, vertex.bulge, vertex.startWidth, vertex.endWidth}, origin});
    }
    joined.commit();

    // Reads the segments of the first polyline, so it needs the committed vertices.
    associations.follow(*first);
    second->upgradeOpen();
    odCheck(second->erase());
}

} // namespace LuPolylineJoin
