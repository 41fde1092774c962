/*
 * Moves entities near the origin, picks tolerances that suit their size, and parts curves into
 * connected groups. The moves and the scaled tolerances rest on the extents that
 * GetDbObjectExtents gathers. Grouping is a union-find over list positions, with a point grid that
 * finds the earlier curve ends near each new one. The self-intersection test compares the edges of
 * one curve in pairs, with the tolerance its caller gives.
 */
#include "kernel/geometry/LuCurvesHelper.h"

#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/geometry/OdGePointGrid.h"

#include <map>
#include <numeric>

namespace LuCurvesHelper {
namespace {

// Objects without extents add nothing, since a failed GetDbObjectExtents leaves the box alone. If
// none has extents the box stays invalid, which towardsOrigin answers with the identity.
OdGeExtents3d extentsOf(const OdArray<OdRxObjectPtr>& entities)
{
    OdGeExtents3d extents;
    for (const OdRxObjectPtr& object : entities)
        GetDbObjectExtents(OdDbEntity::cast(object).get(), extents);
    return extents;
}

OdGeMatrix3d towardsOrigin(const OdGeExtents3d& extents)
{
    if (!extents.isValidExtents())
        return OdGeMatrix3d::kIdentity;
    return OdGeMatrix3d::translation(OdGePoint3d::kOrigin - extents.center());
}

// Finds the item that stands for a whole set, pointing each visited item at its grandparent to
// shorten later searches. With parents {0, 0, 1, 2}, a search from 3 sets parents[3] to 1, goes on
// to 1 and returns 0.
int rootOf(std::vector<int>& parents, int item)
{
    while (parents[item] != item)
        item = parents[item] = parents[parents[item]];
    return item;
}

} // namespace

OdGeTol GetNormalizedTolerance(const OdSmartPtr<OdDbEntity>& entity)
{
    OdGeExtents3d extents;
    GetDbObjectExtents(entity.get(), extents);
    return NormalizeGeometricTolerance(OdGeContext::gTol, extents);
}

OdGeTol GetEffectiveTolerance(const OdGeTol& first, const OdGeTol& second)
{
    // The two parts are chosen separately, so the result may take its point tolerance from one and
    // its vector tolerance from the other.
    return {std::max(first.equalPoint(), second.equalPoint()), std::max(first.equalVector(), second.equalVector())};
}

bool GetNormalizedEntity(const OdSmartPtr<OdDbObject>& object, OdGeMatrix3d& transform)
{
    // Set first and replaced only after the move has succeeded, so that each failure leaves the
    // identity.
    transform = OdGeMatrix3d::kIdentity;
    const OdDbEntityPtr entity = OdDbEntity::cast(object);
    OdGeExtents3d extents;
    if (!entity || !GetDbObjectExtents(entity.get(), extents))
        return false;
    const OdGeMatrix3d move = towardsOrigin(extents);
    if (entity->transformBy(move) != eOk)
        return false;
    transform = move;
    return true;
}

void normalizeEntities(const OdArray<OdRxObjectPtr>& entities, OdArray<OdRxObjectPtr>& normalized, OdGeMatrix3d& matrix)
{
    // One move for all, taken from their joint box, keeps the entities in place relative to each
    // other.
    const OdGeMatrix3d move = towardsOrigin(extentsOf(entities));
    for (const OdRxObjectPtr& object : entities) {
        const OdDbEntityPtr entity = OdDbEntity::cast(object);
        if (!entity)
            continue;
        const OdDbEntityPtr copy = OdDbEntity::cast(entity->clone());
        // An entity that cannot be copied or moved is left out, so positions in the two lists need
        // not match.
        if (copy && copy->transformBy(move) == eOk)
            normalized.append(copy);
    }
    matrix = move.inverse();
}

void groupCurvesByConnectivity(const OdArray<OdRxObjectPtr>& curves, OdArray<OdArray<OdRxObjectPtr>>& groups)
{
    const double tolerance = NormalizeGeometricTolerance(OdGeContext::gTol, extentsOf(curves)).equalPoint();
    std::vector<int> parents(curves.size());
    std::iota(parents.begin(), parents.end(), 0);
    OdGePointGrid ends(tolerance);
    for (int index = 0; index < curves.size(); ++index) {
        const OdDbCurve* curve = OdDbCurve::cast(curves[index]).get();
        OdGePoint3d start, end;
        // What is skipped here never enters the grid, remains its own root and so ends up alone in
        // a group.
        if (!curve || curve->isClosed() || curve->getStartPoint(start) != eOk || curve->getEndPoint(end) != eOk)
            continue;
        for (const OdGePoint3d& point : {start, end}) {
            ends.forEachNear(point, [&](int other) {
                // Joins root to root, which merges all curves gathered so far on both sides, not
                // just these two.
                parents[rootOf(parents, other)] = rootOf(parents, index);
                return false;
            });
            ends.add(point, index);
        }
    }

    std::map<int, int> groupOfRoot;
    for (int index = 0; index < curves.size(); ++index) {
        // A root seen for the first time gets the next free place in the list. If the first and
        // third of three curves meet and the second lies apart, the groups are {first, third} and
        // {second}.
        const auto [place, added] = groupOfRoot.try_emplace(rootOf(parents, index), groups.size());
        if (added)
            groups.append(OdArray<OdRxObjectPtr>());
        groups[place->second].append(curves[index]);
    }
}

bool IsSelfIntersectingCurve(const OdDbCurve* curve, const OdGeTol& tol)
{
    if (!curve)
        return false;
    const std::vector<OdDbEntity::Edge> edges = curve->edges();
    const int count = int(edges.size());
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const OdGeCurve3d& first = *edges[i].curve;
            const OdGeCurve3d& second = *edges[j].curve;
            // Neighbours share the end where one follows the other, and a closed curve's last meets its first.
            const bool follows = j == i + 1;
            // A closed curve of two edges both follows and wraps in its single pair, so either of
            // its two joints is allowed.
            const bool wraps = curve->isClosed() && i == 0 && j == count - 1;
            for (const OdGeIntersection3d& meeting : first.intersectWith(second, OdGe::kExtendNone, tol)) {
                const bool atJoint = (follows && meeting.point.isEqualTo(first.endPoint(), tol)) ||
                                     (wraps && meeting.point.isEqualTo(first.startPoint(), tol));
                if (!atJoint)
                    return true;
            }
        }
    }
    return false;
}

} // namespace LuCurvesHelper
