/*
 * Edits, measures, files and grip-drags a polyline kept as an array of vertices in its own plane.
 * Shape questions go through a bulge chain built from the current vertices, and points become 3D
 * only through plane(). Widths pass through widthOrDefault, so a negative one is replaced by
 * m_defaultWidth. Grip codes made for subGetGripPoints come back to subMoveGripPointsAt, which
 * decodes them and applies the grip's mode or a stretch.
 */
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbGripData.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGeCurve3d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbPolyline, OdDbCurve, "AcDbPolyline", "LWPOLYLINE");

namespace {

template <class Arc>
Arc arcOrThrow(const std::optional<Arc>& arc)
{
    if (!arc)
        throw OdError(eNotApplicable);
    return *arc;
}

// Copies the shape first and hands over the identity last, and only from a source that is in a
// database.
void convert(OdDbPlanarPolyline& source, OdDbPlanarPolyline& target, bool transferId)
{
    target.setFrom(source);
    if (transferId && source.isDBRO())
        source.handOverTo(&target);
}

} // namespace

// Asserts write access before the element is reached. The reference must not be kept across an
// insertion or removal.
OdDbPolyline::Vertex& OdDbPolyline::changeVertex(int index)
{
    assertWriteEnabled();
    return m_vertices[index];
}

// The default width follows the new vertices: their common width, or 0 when they differ. An empty
// set leaves it as it was.
void OdDbPolyline::replaceVertices(VertexSet, const Vertices& vertices)
{
    assertWriteEnabled();
    m_vertices = vertices;
    m_defaultWidth = getConstantWidth();
}

// The new vertex brings its own bulge, while the one before it keeps its bulge, which now shapes
// the segment that ends at the new point.
void OdDbPolyline::addVertexAt(int index, const OdGePoint2d& point, double bulge, double startWidth, double endWidth)
{
    assertWriteEnabled();
    m_vertices.insertAt(index, {point, bulge, widthOrDefault(startWidth), widthOrDefault(endWidth)});
}

void OdDbPolyline::removeVertexAt(int index)
{
    assertWriteEnabled();
    m_vertices.removeAt(index);
}

void OdDbPolyline::reset(bool reuse, int count)
{
    assertWriteEnabled();
    // The clamp means this can shorten the array but not lengthen it: with 4 vertices, a count of
    // 9 keeps 4 and a count of -1 keeps none.
    m_vertices.resize(reuse ? std::clamp(count, 0, numVerts()) : 0);
}

void OdDbPolyline::getPointAt(int index, OdGePoint3d& point) const
{
    point = plane().evalPoint(m_vertices[index].point);
}

void OdDbPolyline::setPointAt(int index, const OdGePoint2d& point)
{
    changeVertex(index).point = point;
}

void OdDbPolyline::setBulgeAt(int index, double bulge)
{
    changeVertex(index).bulge = bulge;
}

void OdDbPolyline::getWidthsAt(int index, double& startWidth, double& endWidth) const
{
    startWidth = m_vertices[index].startWidth;
    endWidth = m_vertices[index].endWidth;
}

void OdDbPolyline::setWidthsAt(int index, double startWidth, double endWidth)
{
    Vertex& vertex = changeVertex(index);
    vertex.startWidth = widthOrDefault(startWidth);
    vertex.endWidth = widthOrDefault(endWidth);
}

// Both widths of each vertex must equal the first start width exactly: (2, 2), (2, 2) gives 2, but
// (2, 2), (2, 3) gives 0. Without vertices it is the default width.
double OdDbPolyline::getConstantWidth() const
{
    const double width = m_vertices.empty() ? m_defaultWidth : m_vertices.first().startWidth;
    const auto hasThatWidth = [&](const Vertex& vertex) {
        return vertex.startWidth == width && vertex.endWidth == width;
    };
    return std::ranges::all_of(m_vertices, hasThatWidth) ? width : 0;
}

void OdDbPolyline::setConstantWidth(double width)
{
    assertWriteEnabled();
    // A negative width would mean "not given" to widthOrDefault, so the default is held at zero or
    // above.
    m_defaultWidth = std::max(width, 0.0);
    for (Vertex& vertex : m_vertices)
        vertex.startWidth = vertex.endWidth = m_defaultWidth;
}

bool OdDbPolyline::hasBulges() const
{
    return chain().hasBulges();
}

bool OdDbPolyline::hasWidth() const
{
    return chain().hasWidth();
}

OdDbPolyline::SegType OdDbPolyline::segType(int index) const
{
    if (index < 0 || index >= numVerts())
        return kEmpty;
    const OdDbBulgeChain shape = chain();
    if (index >= shape.numSegments())
        return kPoint;
    const Vertex& start = m_vertices[index];
    // Tested before the bulge, so a segment whose ends meet is coincident even if its vertex has a
    // bulge.
    if (start.point.isEqualTo(shape.endOf(index)))
        return kCoincident;
    return OdGeCircArc2d::fromBulge(start.point, shape.endOf(index), start.bulge) ? kArc : kLine;
}

void OdDbPolyline::getLineSegAt(int index, OdGeLineSeg2d& line) const
{
    const OdGePoint2d start = m_vertices[index].point;
    line.set(start, chain().endOf(index));
}

void OdDbPolyline::getLineSegAt(int index, OdGeLineSeg3d& line) const
{
    OdGeLineSeg2d flat;
    getLineSegAt(index, flat);
    line.set(plane().evalPoint(flat.startPoint()), plane().evalPoint(flat.endPoint()));
}

// Builds the arc on the chord from getLineSegAt, and arcOrThrow turns an empty result into the
// exception.
void OdDbPolyline::getArcSegAt(int index, OdGeCircArc2d& arc) const
{
    OdGeLineSeg2d chord;
    getLineSegAt(index, chord);
    arc = arcOrThrow(OdGeCircArc2d::fromBulge(chord.startPoint(), chord.endPoint(), getBulgeAt(index)));
}

void OdDbPolyline::getArcSegAt(int index, OdGeCircArc3d& arc) const
{
    OdGeLineSeg3d chord;
    getLineSegAt(index, chord);
    arc = arcOrThrow(OdGeCircArc3d::fromBulge(chord.startPoint(), chord.endPoint(), getBulgeAt(index), normal()));
}

OdResult OdDbPolyline::convertFrom(OdDbEntity* source, bool transferId)
{
    const OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(source);
    if (!polyline)
        return eNotApplicable;
    convert(*polyline, *this, transferId);
    return eOk;
}

OdResult OdDbPolyline::convertTo(OdDb2dPolyline* target, bool transferId)
{
    if (!target)
        return eInvalidInput;
    convert(*this, *target, transferId);
    return eOk;
}

void OdDbPolyline::describe(OdDbFiler& filer)
{
    OdDbCurve::describe(filer);
    filer.subclass("AcDbPolyline");
    // The count goes through a local, so a loaded value does not size m_vertices; the list below
    // fills it.
    int count = numVerts();
    int otherFlags = 0;
    filer.field(90, count);
    describeFlags(filer, otherFlags);

    // A file gives either one width for all or the widths of each vertex.
    const bool writing = filer.isFile() && !filer.isLoading();
    // When a file is written, the width comes from the vertices and not from m_defaultWidth, which
    // setWidthsAt leaves alone. With all widths 2, group 43 carries 2 and the vertices' widths
    // equal their default; with mixed widths it is 0. Copies and other non-file filers carry
    // m_defaultWidth itself.
    double sharedWidth = writing ? getConstantWidth() : 0;
    filer.optional(43, writing ? sharedWidth : m_defaultWidth, 0.0);
    // Must come before the list: the vertices read next fall back to this width where they have no
    // 40 or 41.
    if (filer.isFile() && filer.isLoading())
        sharedWidth = m_defaultWidth = std::max(m_defaultWidth, 0.0);
    filer.optional(38, m_elevation, 0.0);
    describeThickness(filer);
    filer.list(OdDbFiler::kUnstored, 10, m_vertices, [&](Vertex& vertex) {
        filer.field(10, vertex.point);
        filer.optional(40, vertex.startWidth, sharedWidth);
        filer.optional(41, vertex.endWidth, sharedWidth);
        // The tangent of a quarter of the arc's sweep: rounded, an arc is another arc, or a straight segment.
        filer.exact([&] { filer.optional(42, vertex.bulge, 0.0); });
        // Read from a file only to be dropped; written as its default, 0.
        int identifier = 0;
        if (filer.isFile())
            filer.optional(91, identifier, 0);
    });
    describeNormal(filer);
    if (filer.purpose() == OdDbFiler::Purpose::Copy) {
        filer.field(OdDbFiler::kUnstored, m_gripMode.grip);
        filer.field(OdDbFiler::kUnstored, m_gripMode.mode);
    }
}

// Replaces negative widths that were read, which needs m_defaultWidth to be loaded already. A
// polyline without vertices is reported as false.
bool OdDbPolyline::subLoaded()
{
    for (Vertex& vertex : m_vertices) {
        vertex.startWidth = widthOrDefault(vertex.startWidth);
        vertex.endWidth = widthOrDefault(vertex.endWidth);
    }
    return !m_vertices.empty();
}

namespace {

// A grip's application data tells, counted from 1 so that none is null, whether it is at a vertex or at the middle of
// a segment, and which.

void* gripCode(int index, bool middle)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(index) * 2 + (middle ? 2 : 1));
}

/// The bulge of the arc from start to end through a point; zero when the three lie in a row.
double bulgeThrough(const OdGePoint2d& start, const OdGePoint2d& through, const OdGePoint2d& end)
{
    const OdGeVector2d chord = end - start;
    const double side = chord.crossProduct(through - start);
    // Side divided by the chord's length is the point's distance from the chord's line. Coinciding
    // ends give 0 <= 0 and also return here.
    if (std::abs(side) <= OdGeContext::gTol.equalPoint() * chord.length())
        return 0;
    // The arc's sweep is twice (pi - inscribed), and the bulge is the tangent of a quarter of it.
    // From (0, 0) through (1, 1) to (2, 0), side is 2 and the angle 90 degrees, so the bulge is
    // -tan(45°) = -1: a clockwise half circle.
    const double inscribed = (start - through).angleTo(end - through);
    return (side < 0 ? 1 : -1) * std::tan((kPi - inscribed) / 2);
}

} // namespace

bool OdDbPolyline::isVertexGrip(const void* appData)
{
    return (reinterpret_cast<std::intptr_t>(appData) - 1) % 2 == 0;
}

int OdDbPolyline::gripIndex(const void* appData)
{
    return static_cast<int>((reinterpret_cast<std::intptr_t>(appData) - 1) / 2);
}

// Holds one grip at a time: setting a second grip's mode puts the first back to stretching. The
// initial grip number 0 matches no grip code.
void OdDbPolyline::setGripMode(const void* appData, GripMode mode) const
{
    m_gripMode = {reinterpret_cast<std::intptr_t>(appData), mode};
}

OdDbPolyline::GripMode OdDbPolyline::gripMode(const void* appData) const
{
    return m_gripMode.grip == reinterpret_cast<std::intptr_t>(appData) ? m_gripMode.mode : kStretchGrip;
}

void OdDbPolyline::resetGripMode() const
{
    m_gripMode = {};
}

OdResult OdDbPolyline::subGetGripPoints(OdDbGripDataPtrArray& grips, double, int, const OdGeVector3d&, int) const
{
    const OdGePlane own = plane();
    const OdDbBulgeChain shape = chain();
    const auto add = [&](const OdGePoint2d& at, void* code) {
        auto grip = std::make_shared<OdDbGripData>();
        grip->gripPoint = own.evalPoint(at);
        grip->appData = code;
        grips.append(std::move(grip));
    };
    for (int index = 0; index < numVerts(); ++index) {
        add(m_vertices[index].point, gripCode(index, false));
        // The last vertex of an open polyline starts no segment, and a coincident one has its
        // middle on its vertex. An open polyline of 3 distinct vertices thus gets codes 1 to 5.
        if (index < shape.numSegments() && segType(index) != kCoincident)
            add(midPointOf(index), gripCode(index, true));
    }
    return eOk;
}

OdResult OdDbPolyline::subMoveGripPointsAt(const OdArray<void*>& appData, const OdGeVector3d& offset, int)
{
    assertWriteEnabled();
    // Takes the offset as a direction in the polyline's plane; whatever part of it runs along the
    // normal is lost.
    const OdGeVector2d step = OdGePlane({}, normal()).paramOf(OdGePoint3d::kOrigin + offset).asVector();
    const int count = numVerts();
    // All grips are checked before anything changes. Null would otherwise decode as the middle of
    // segment 0, and an empty polyline fails here, before the modulo by count.
    for (void* data : appData) {
        if (!data || gripIndex(data) >= count)
            return eInvalidInput;
    }

    // A single grip does what its mode says.
    if (appData.size() == 1) {
        void* const grip = appData.first();
        const int index = gripIndex(grip);
        const int next = (index + 1) % count;
        // Taken now because adding a vertex below clears the bulge, which would shift an arc's
        // middle onto its chord.
        const OdGePoint2d middle = isVertexGrip(grip) ? m_vertices[index].point : midPointOf(index);
        switch (gripMode(grip)) {
        case kAddVertexGrip:
            if (!isVertexGrip(grip))
                setBulgeAt(index, 0);
            addVertexAt(index + 1, middle + step);
            return eOk;
        case kRemoveVertexGrip:
            // At least two vertices remain; with fewer to spare the drag does nothing and still
            // returns eOk.
            if (isVertexGrip(grip) && count > 2)
                removeVertexAt(index);
            return eOk;
        case kConvertSegmentGrip:
            if (!isVertexGrip(grip))
                setBulgeAt(index, segType(index) == kArc
                                      ? 0
                                      : bulgeThrough(m_vertices[index].point, middle + step, m_vertices[next].point));
            return eOk;
        case kStretchGrip:
            break;
        }
    }

    // Works on a copy, since midPointOf and segType must still see the shape from before the drag.
    Vertices moved = m_vertices;
    std::vector<bool> done(count, false);
    const auto move = [&](int index) {
        // A vertex can be reached by its own grip and by those of straight segments beside it.
        // Dragging vertex 1 together with the middle of segment 0 must shift it once, not twice.
        if (!done[index])
            moved[index].point += step;
        done[index] = true;
    };
    // Arcs wait until every end has moved, because their new bulge depends on both final ends.
    std::vector<int> arcs;
    for (void* grip : appData) {
        const int index = gripIndex(grip);
        if (isVertexGrip(grip)) {
            move(index);
        } else if (segType(index) == kArc) {
            arcs.push_back(index);
        } else {
            move(index);
            move((index + 1) % count);
        }
    }
    // An arc passes through its dragged middle, between its ends where they now are.
    for (const int index : arcs)
        moved[index].bulge =
            bulgeThrough(moved[index].point, midPointOf(index) + step, moved[(index + 1) % count].point);
    m_vertices = moved;
    return eOk;
}

OdGePoint2d OdDbPolyline::midPointOf(int segment) const
{
    // Lines are measured by length and arcs by angle, so the middle parameter is the middle of the way.
    const OdGeCurve3dPtr curve = chain().segment(segment);
    return curve->evalPoint((curve->interval().lowerBound() + curve->interval().upperBound()) / 2).convert2d();
}
