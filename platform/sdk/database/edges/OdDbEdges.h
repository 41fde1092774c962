#pragma once

#include "sdk/database/OdDbEntity.h"

#include <optional>
#include <span>

/// The geometry that all entities share through their edges.
namespace OdDbEdges {

using Edges = std::span<const OdDbEntity::Edge>;

/// Where two outlines meet within a tolerance, in order along the first. A point at which two edges join is given
/// once.
OdGePoint3dArray intersections(Edges first, Edges second, OdDb::Intersect mode, const OdGeTol& tol = OdGeContext::gTol);

/// The point that looks closest along a direction; with a direction of no length, the one that is closest.
std::optional<OdGePoint3d> closestPoint(Edges edges, const OdGePoint3d& to, const OdGeVector3d& direction, bool extend);

/// The snap points that one curve has by itself, that is of any mode but the nearest point.
OdGePoint3dArray snapPoints(const OdGeCurve3d& curve, OdDb::OsnapMode mode, const OdGePoint3d& lastPoint);

/// Straight edges from each point to the next, marked from 1. Those of no length are left out.
std::vector<OdDbEntity::Edge> through(std::span<const OdGePoint3d> points, bool closed);

} // namespace OdDbEdges
