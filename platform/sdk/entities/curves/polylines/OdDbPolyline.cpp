#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/geometry/OdGeCircArc2d.h"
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

void convert(OdDbPlanarPolyline& source, OdDbPlanarPolyline& target, bool transferId)
{
    target.setFrom(source);
    if (transferId && source.isDBRO())
        source.handOverTo(&target);
}

} // namespace

OdDbPolyline::Vertex& OdDbPolyline::changeVertex(int index)
{
    assertWriteEnabled();
    return m_vertices[index];
}

void OdDbPolyline::replaceVertices(VertexSet, const Vertices& vertices)
{
    assertWriteEnabled();
    m_vertices = vertices;
    m_defaultWidth = getConstantWidth();
}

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
    int count = numVerts();
    int otherFlags = 0;
    filer.field(90, count);
    describeFlags(filer, otherFlags);

    // A file gives either one width for all or the widths of each vertex.
    const bool writing = filer.isFile() && !filer.isLoading();
    double sharedWidth = writing ? getConstantWidth() : 0;
    filer.optional(43, writing ? sharedWidth : m_defaultWidth, 0.0);
    if (filer.isFile() && filer.isLoading())
        sharedWidth = m_defaultWidth = std::max(m_defaultWidth, 0.0);
    filer.optional(38, m_elevation, 0.0);
    describeThickness(filer);
    filer.list(OdDbFiler::kUnstored, 10, m_vertices, [&](Vertex& vertex) {
        filer.field(10, vertex.point);
        filer.optional(40, vertex.startWidth, sharedWidth);
        filer.optional(41, vertex.endWidth, sharedWidth);
        filer.optional(42, vertex.bulge, 0.0);
        int identifier = 0;
        if (filer.isFile())
            filer.optional(91, identifier, 0);
    });
    describeNormal(filer);
}

bool OdDbPolyline::subLoaded()
{
    for (Vertex& vertex : m_vertices) {
        vertex.startWidth = widthOrDefault(vertex.startWidth);
        vertex.endWidth = widthOrDefault(vertex.endWidth);
    }
    return !m_vertices.empty();
}
