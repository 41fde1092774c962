#pragma once

#include "dyninput/LuDynamicInputValues.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"

#include <optional>

class OdDbDimData;
class OdDbPolyline;

/// The arithmetic of the stretch boxes: where a dragged grip lands for typed values, and what follows from a typed
/// change for the other boxes of the object. Values in, values out; no boxes, no drawing, no document.
namespace LuStretchGeometry {

/// Angles as the stretch boxes measure them: counter-clockwise about the plane's normal, from its x axis.
struct AngleFrame {
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d normal = OdGeVector3d::kZAxis;

    static AngleFrame of(const OdGePlane& plane);
    /// From 0 up to a full turn.
    double angleOf(const OdGeVector3d& vector) const;
    /// The unit direction at an angle.
    OdGeVector3d direction(double angle) const;
};

/// The first vertex of the polyline at the point, or -1.
int vertexAt(const OdDbPolyline& polyline, const OdGePoint3d& point);

/// The vertex next to `vertex`, after it for side 1 and before it for side 0. A closed polyline goes round; an open
/// one stops at its ends. Vertex 0 for a point that is not a vertex (-1).
int neighbourVertex(int vertex, int side, int count, bool closed);

/// The straight segments that meet at a dragged polyline vertex, as the stretch boxes measure them.
struct VertexSegments {
    /// False when the segment that starts at the vertex has no length: it cannot be measured.
    bool measurable = true;
    /// Exactly one straight segment meets the vertex: it gets one group of boxes.
    bool oneStraight = false;
    /// Two straight segments meet it: each gets a group.
    bool twoStraight = false;
    /// The far end of the segment that is measured, when there is one.
    std::optional<OdGePoint3d> fixedEnd;
    /// Its length.
    double length = 0.0;
};

/// The segment at the vertex that the drag began at, on `side` (0 before the vertex, 1 after it). The measured
/// segment of a vertex between two straight ones is the one on that side; with one straight segment, that one.
VertexSegments segmentsAtVertex(const OdDbPolyline& polyline, const OdGePoint3d& dragBase, int side);

/// The box type of a dimension that a grip publishes for itself, by its kind, its flags and its place in the list;
/// none for a dimension of another kind.
std::optional<LuDynamicInputValues::eInputType> customInputType(const OdDbDimData& data, int index);

/// The radius that a typed change of radius gives. A leading sign says which way; without one the cursor does, inside
/// the circle shrinking it. A change that would leave no circle keeps the radius.
double changedRadius(double radius, double change, const QString& typed, double cursorDistance);

/// The length of a polyline segment that a typed change gives; `previous` is the box's value before the typing, and
/// `cursorDistance` how far the cursor is from the segment's fixed end.
double changedSegmentLength(double length, double change, const QString& typed, double previous, double cursorDistance);

/// The change of a segment's angle, signed by the side of the segment on which the cursor is.
double signedAngleChange(double change, const AngleFrame& frame, const OdGeVector3d& segment,
                         const OdGeVector3d& towardsCursor);

/// The centre of the circle through three points; the first point when they are in a line.
OdGePoint3d circleCentreThrough(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third);

} // namespace LuStretchGeometry
