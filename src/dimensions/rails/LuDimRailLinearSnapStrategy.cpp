/*
 * Finds the line parallel to a dimension line that a dragged point should snap to. Init reduces
 * the dimension to an origin, a unit direction square to the dimension line and the reach of the
 * measured objects either side; CreateNearestRail then works in distances along that direction.
 * CreateRailFromObject uses the same direction to accept only dimensions that run parallel. Until
 * Init has succeeded once, m_direction is zero and CreateNearestRail gives no rail.
 */
#include "dimensions/rails/LuDimRailLinearSnapStrategy.h"

#include "kernel/editing/LuCustBlockUtils.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGeLine3d.h"

#include <array>
#include <cmath>

namespace LuDimRail {
namespace {

struct MeasuredPoints {
    OdGePoint3d first;
    OdGePoint3d second;
    /// Along the dimension line.
    OdGeVector3d along;
};

/// The two points that a radial or diametric dimension's text rails are measured from: on the circle, either side of
/// the centre along the plane's x axis.
MeasuredPoints acrossCircle(const OdGePlane& plane, const OdGePoint3d& center, double radius)
{
    // The points are mirror images, so Init's midpoint is the centre again. A zero radius gives a
    // zero direction, which Init refuses.
    const OdGePoint3d first = center + plane.xAxis() * radius;
    const OdGePoint3d second = center - plane.xAxis() * radius;
    return {first, second, second - first};
}

std::optional<MeasuredPoints> measuredPointsOf(const OdDbDimension& dimension, const OdGePlane& plane)
{
    if (const auto* rotated = OdDbRotatedDimension::cast(&dimension).get()) {
        // The direction comes from the rotation, not the points, which may lie at different
        // heights: for (0,0) and (10,5) with no rotation it is still the x axis.
        OdGeVector3d along = plane.xAxis();
        along.rotateBy(rotated->rotation(), plane.normal());
        return MeasuredPoints{rotated->xLine1Point(), rotated->xLine2Point(), along};
    }
    if (const auto* aligned = OdDbAlignedDimension::cast(&dimension).get())
        return MeasuredPoints{aligned->xLine1Point(), aligned->xLine2Point(),
                              aligned->xLine2Point() - aligned->xLine1Point()};
    if (const auto* radial = OdDbRadialDimension::cast(&dimension).get())
        return acrossCircle(plane, radial->center(), radial->chordPoint().distanceTo(radial->center()));
    if (const auto* diametric = OdDbDiametricDimension::cast(&dimension).get()) {
        const OdGePoint3d center = diametric->chordPoint().midpointTo(diametric->farChordPoint());
        return acrossCircle(plane, center, center.distanceTo(diametric->chordPoint()));
    }
    return std::nullopt;
}

OdGeVector3d turnedLeft(OdGeVector3d vector, const OdGeVector3d& normal)
{
    // A quarter turn counterclockwise seen against the normal, so x becomes y when the normal is
    // z. The vector is a copy, and the caller's stays as it was.
    return vector.rotateBy(kHalfPi, normal);
}

/// Where an edge meets the unbounded line through a point along a direction, all in x and y.
std::optional<OdGePoint2d> meeting(const OdGePoint2d& from, const OdGePoint2d& to, const OdGePoint2d& through,
                                   const OdGeVector2d& along)
{
    constexpr double kEnds = 1e-12;
    const OdGeVector2d edge = to - from;
    // Cross products solve for the fraction t along the edge. For an edge from (0,0) to (0,10) and
    // a line through (5,4) along x, the denominator is -10 and t is 0.4, which gives (0,4).
    const double denominator = edge.x * along.y - edge.y * along.x;
    // Scaled by both lengths, so the parallel test does not depend on the drawing's units; an edge
    // of no length fails it too.
    if (std::abs(denominator) <= kEnds * edge.length() * along.length())
        return std::nullopt;
    const OdGeVector2d toThrough = through - from;
    const double t = (toThrough.x * along.y - toThrough.y * along.x) / denominator;
    // The small margin keeps a hit on a corner from being lost to rounding on both edges that meet
    // there.
    if (t < -kEnds || t > 1 + kEnds)
        return std::nullopt;
    return from + edge * t;
}

} // namespace

LinearSnapStrategy::LinearSnapStrategy(const CLuDatabase* database, const OdGePlane& plane,
                                       const OdArray<OdDbObjectId>& objects)
    : SnapStrategy(database, plane, objects)
{}

bool LinearSnapStrategy::Init(OdSmartPtr<OdDbDimension> dimension)
{
    const auto points = dimension ? measuredPointsOf(*dimension, GetPlane()) : std::nullopt;
    if (!points || points->along.isZeroLength()) {
        ClearObjects();
        return false;
    }
    const OdGeVector3d normal = GetPlane().normal();
    const OdGeVector3d direction = turnedLeft(points->along, normal).normal();
    // Compares with the direction of the previous Init, so it has to come before m_direction is
    // replaced. The opposite direction counts as parallel and keeps the objects.
    if (m_direction.isZeroLength() || !m_direction.isParallelTo(direction))
        ClearObjects();
    m_direction = direction;
    m_origin = points->first.midpointTo(points->second);

    OdGeMatrix3d planeToWorld;
    const OdGeVector3d across = m_direction.crossProduct(normal);
    // In this frame x is the distance from the origin along m_direction, so the extents' x values
    // are the reach of the objects. The third axis is the cross product of the first two, which
    // keeps the frame right-handed.
    planeToWorld.setCoordSystem(m_origin, m_direction, across, m_direction.crossProduct(across));
    const OdGeExtents3d extents = GetObjectsExtents(planeToWorld);
    // Objects from -3 to 7 give a front extent of 7 and a back extent of 3. If all lie on one
    // side, the other extent is negative; without valid extents both are 0.
    m_frontExtent = extents.isValidExtents() ? extents.maxPoint().x : 0;
    m_backExtent = extents.isValidExtents() ? -extents.minPoint().x : 0;
    return true;
}

std::optional<OdGePoint2d> LinearSnapStrategy::nearestOnBox(const OdGeExtents3d& box, const OdGePoint3d& point) const
{
    const OdGePoint2d low = box.minPoint().convert2d();
    const OdGePoint2d high = box.maxPoint().convert2d();
    const std::array<std::pair<OdGePoint2d, OdGePoint2d>, 4> edges{{
        {{low.x, low.y}, {low.x, high.y}},   // left
        {{low.x, high.y}, {high.x, high.y}}, // top
        {{high.x, high.y}, {high.x, low.y}}, // right
        {{high.x, low.y}, {low.x, low.y}},   // bottom
    }};
    const OdGePoint2d through = point.convert2d();
    const OdGeVector2d along = m_direction.convert2d();
    std::optional<OdGePoint2d> nearest;
    // The line usually crosses two edges, and the nearer counts. With a box from (0,0) to (10,4),
    // direction y and the point (5,9), the top is hit at (5,4) and the bottom at (5,0), so the top
    // wins.
    for (const auto& [from, to] : edges) {
        const auto at = meeting(from, to, through, along);
        if (at && (!nearest || at->distanceTo(through) < nearest->distanceTo(through)))
            nearest = at;
    }
    return nearest;
}

RailPtr LinearSnapStrategy::CreateNearestRail(const OdGePoint3d& point, bool useBox) const
{
    CLuDimBoundingBoxes* service = GetLuDimBoundingBoxes();
    // useBox matters only here, where it makes the service a requirement. Whether a box is used
    // below depends on the service and on there being measured objects.
    if (m_direction.isZeroLength() || (useBox && !service))
        return nullptr;

    const OdGeVector3d normal = GetPlane().normal();
    OdGePoint3d base = m_origin;
    bool boxMode = false;
    if (service && HasMeasuredObjects()) {
        if (const OdGeExtents3d box = GetFirstObjectBox(); box.isValidExtents()) {
            // Set by a valid box alone, whether or not the line hits it, and it keeps the extents
            // out of the first offset below.
            boxMode = true;
            // A line that misses the box stands off the origin, as outside box mode.
            if (const auto onBox = nearestOnBox(box, point))
                base = m_origin + (OdGePoint3d(onBox->x, onBox->y, 0) - m_origin).orthoProject(normal);
        }
    }

    const OdGeVector3d toPoint = point - base;
    const double across = toPoint.orthoProject(normal).dotProduct(m_direction);
    // A copy, so that widening the first offset leaves the strategy's own options alone.
    Options rails = GetOptions();
    // Measured from the origin, the first rail must also clear the objects on the point's side: a
    // front extent of 7 and a first offset of 10 put it at 17. In box mode the base on the box's
    // edge already accounts for them.
    if (!boxMode)
        rails.SetFirstOffset(rails.GetFirstOffset() +
                             (toPoint.dotProduct(m_direction) > 0 ? m_frontExtent : m_backExtent));
    const OdGePoint3d onRail = base + m_direction * rails.GetNearestOffset(across);
    return railThrough(onRail, turnedLeft(m_direction, normal));
}

RailPtr LinearSnapStrategy::railThrough(const OdGePoint3d& point, const OdGeVector3d& along) const
{
    const OdGePoint3d from = point.orthoProject(GetPlane());
    const OdGePoint3d to = (point + along).orthoProject(GetPlane());
    // A direction along the plane's normal shrinks to a single point, which defines no line.
    if (from.isEqualTo(to))
        return nullptr;
    return std::make_unique<OdGeLine3d>(from, to);
}

void LinearSnapStrategy::AppendObject(const OdDbObjectId& id)
{
    // The cheap checks come first, so a null or repeated id is never opened.
    if (!id || m_snapObjects.contains(id))
        return;
    if (OdDbDimension::cast(id.openObject()))
        m_snapObjects.append(id);
}

RailPtr LinearSnapStrategy::CreateRailFromObject(const OdDbObjectId& id) const
{
    const OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
    if (!dimension)
        return nullptr;
    const OdGeVector3d normal = GetPlane().normal();

    if (const auto* aligned = OdDbAlignedDimension::cast(dimension).get()) {
        const OdGeVector3d along = aligned->xLine2Point() - aligned->xLine1Point();
        const OdGeVector3d across = turnedLeft(along, normal);
        // m_direction is square to the rails, so it is the turned vector that has to be parallel
        // to it. Points that coincide give no direction at all.
        if (across.isZeroLength() || !across.isParallelTo(m_direction))
            return nullptr;
        return railThrough(aligned->dimLinePoint(), along.orthoProject(normal));
    }

    // Along the dimension line for a rotated dimension, along its text for any other.
    const OdGeMatrix3d blockToWorld = dimension->dimBlockTransform();
    const OdGeVector3d blockNormal = blockToWorld.getCsZAxis();
    OdGeVector3d along = blockToWorld.getCsXAxis();
    const auto* rotated = OdDbRotatedDimension::cast(dimension).get();
    // The drawing keeps no turn of a dimension's text of its own, so the text runs along the block's x axis.
    along.rotateBy(rotated ? rotated->rotation() : 0.0, blockNormal);
    // Turned about the block's own normal, since the dimension may lie in another plane than the
    // rails; railThrough brings the result into theirs.
    const OdGeVector3d across = turnedLeft(along, blockNormal);
    if (across.isZeroLength() || !across.isParallelTo(m_direction))
        return nullptr;
    return railThrough(rotated ? rotated->dimLinePoint() : dimension->textPosition(), along.orthoProject(normal));
}

} // namespace LuDimRail
