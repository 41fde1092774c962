#pragma once

#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <vector>

class OdDbDatabase;

/// Two polylines made one at a corner, for the fillet and the chamfer alike. The first polyline, lightweight or 2D,
/// takes the joined vertices and keeps its identity; the second is erased.
namespace LuPolylineJoin {

/// A vertex in world coordinates, with the bulge of the segment that starts at it as seen from the first polyline's
/// normal.
struct Vertex {
    OdGePoint3d point;
    double bulge = 0;
    double startWidth = 0;
    double endWidth = 0;
};
using Vertices = std::vector<Vertex>;

/// The same vertices walked the other way: each takes the negated bulge of the segment that now leads away from it,
/// so that the arcs keep their shape, and keeps its own widths. The new last vertex has no segment, and bulge 0.
Vertices reversed(Vertices vertices);

/// Whose properties the joined polyline carries.
enum class Properties {
    /// Those of the first polyline.
    OfFirst,
    /// The drawing's defaults, but for those that both polylines share.
    Shared,
};

/// Gives `first` the vertices of `path`, erases `second`, and ties each dimension of either polyline to the segment
/// of the joined one that carries its old segment's geometry. A dimension whose segment was cut away keeps what it
/// named. Both polylines are open for write.
void join(const OdDbCurvePtr& first, const OdDbCurvePtr& second, const Vertices& path, Properties properties,
          OdDbDatabase* database);

} // namespace LuPolylineJoin
