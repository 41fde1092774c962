/*
 * Edits a polyline through a list of plane vertices and writes them back in one go, and offers
 * direct changes to single vertices by index. The constructor copies the vertices and numbers them
 * with their origins; callers then cut and insert in the list, and commit writes when something
 * differs. A lightweight polyline is refilled from scratch, while a 2D one gets its own vertex
 * objects back wherever an origin says so.
 */
#include "fillet/polylines/LuWorkingPolyline.h"

#include "fillet/lines/LuLineCorner.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"

namespace {

using Values = OdDbPlanarPolyline::Vertex;

// Compared exactly, without a tolerance, so even a tiny edit is written.
bool areEqual(const Values& a, const Values& b)
{
    return a.point == b.point && a.bulge == b.bulge && a.startWidth == b.startWidth && a.endWidth == b.endWidth;
}

void assign(OdDb2dVertex& vertex, const OdGePoint3d& point, double bulge, double startWidth, double endWidth)
{
    vertex.setPosition(point);
    vertex.setBulge(bulge);
    vertex.setStartWidth(startWidth);
    vertex.setEndWidth(endWidth);
}

void write(OdDbPolyline& polyline, const CLuWorkingPolyline::Vertices& vertices)
{
    // Emptied first; the loop then adds at the current count, which appends in list order.
    polyline.reset(false, 0);
    for (const Values& vertex : vertices)
        polyline.addVertexAt(polyline.numVerts(), vertex.point, vertex.bulge, vertex.startWidth, vertex.endWidth);
}

void write(OdDb2dPolyline& polyline, const CLuWorkingPolyline::Vertices& vertices)
{
    // Once edited, a spline-fit polyline no longer follows its control vertices, and becomes a plain one.
    const bool wasSplineFit = polyline.polyType() >= OdDb::k2dQuadSplinePoly;
    if (wasSplineFit)
        polyline.setPolyType(OdDb::k2dSimplePoly);

    const std::vector<OdDb2dVertexPtr> existing = polyline.openVertices(OdDb::kForWrite);
    std::vector<OdDb2dVertexPtr> objects;
    objects.reserve(vertices.size());
    for (const CLuWorkingPolyline::Vertex& vertex : vertices) {
        // A spline-fit polyline ignores origins and gets new objects throughout.
        const bool isNew = wasSplineFit || vertex.origin == vertex.kNew;
        OdDb2dVertex& object = *objects.emplace_back(isNew ? OdDb2dVertex::createObject() : existing[vertex.origin]);
        // An object whose values already match is left unmodified.
        if (isNew ||
            !areEqual(vertex, {object.position().convert2d(), object.bulge(), object.startWidth(), object.endWidth()}))
            assign(object, OdGePoint3d(vertex.point, polyline.elevation()), vertex.bulge, vertex.startWidth,
                   vertex.endWidth);
    }
    // Hands over the full sequence, reused and new objects alike, in list order.
    polyline.setVertices(objects);
}

OdDb2dVertexPtr openVertexAt(const OdDb2dPolyline& polyline, int index, OdDb::OpenMode mode)
{
    const std::vector<OdDb2dVertexPtr> vertices = polyline.openVertices(mode);
    // The 2D vertex functions below rely on this check, so a bad index throws instead of reading
    // past the list.
    if (index < 0 || index >= std::ssize(vertices))
        throw OdError_InvalidIndex();
    return vertices[index];
}

} // namespace

CLuWorkingPolyline::CLuWorkingPolyline(OdDbCurvePtr polyline)
    : m_polyline(polyline), m_plane(m_polyline->plane()), m_original(m_polyline->chain().vertices())
{
    // The count before each insertion becomes the origin: 0, 1, 2 and so on, the index of the
    // vertex object in a 2D polyline.
    for (const Values& vertex : std::as_const(m_original))
        m_vertices.push_back({vertex, numVertices()});
}

CLuWorkingPolyline::Place CLuWorkingPolyline::after(Place place)
{
    // Wraps from the last vertex to the first. The place must be a real vertex, not the end of the
    // list.
    return ++place == m_vertices.end() ? m_vertices.begin() : place;
}

CLuWorkingPolyline::Place CLuWorkingPolyline::before(Place place)
{
    return std::prev(place == m_vertices.begin() ? m_vertices.end() : place);
}

OdDbPolyline::SegType CLuWorkingPolyline::kind(Place segment)
{
    if (segment == m_vertices.end())
        return OdDbPolyline::kEmpty;
    // In an open polyline no segment starts at the last vertex.
    if (std::next(segment) == m_vertices.end() && numSegments() < numVertices())
        return OdDbPolyline::kPoint;
    const OdGePoint2d end = after(segment)->point;
    // Tested before the bulge, since coinciding ends define neither a line nor an arc.
    if (segment->point.isEqualTo(end))
        return OdDbPolyline::kCoincident;
    return OdGeCircArc2d::fromBulge(segment->point, end, segment->bulge) ? OdDbPolyline::kArc : OdDbPolyline::kLine;
}

double CLuWorkingPolyline::paramAt(const OdGePoint3d& point) const
{
    // Built from the vertices as first read, so parameters refer to the polyline before edits, not
    // to the working list.
    const OdDbBulgeChain shape(m_original, isClosed());
    const OdGePoint3d flat(m_plane.paramOf(point));
    double nearest = std::numeric_limits<double>::infinity();
    double param = 0;
    for (int index = 0; index < shape.numSegments(); ++index) {
        const OdGeCurve3dPtr segment = shape.segment(index);
        const double onSegment = segment->closestParamTo(flat);
        const double distance = segment->evalPoint(onSegment).distanceTo(flat);
        // A later segment has to be nearer by more than the margin, so a point on vertex 2 stays
        // with segment 1 and yields 1 + 1 = 2.
        if (distance < nearest - LuLines::kMargin) {
            nearest = distance;
            param = index + (onSegment - segment->interval().lowerBound()) / segment->interval().length();
        }
    }
    return param;
}

int CLuWorkingPolyline::indexAt(const OdGePoint3d& point) const
{
    // The margin keeps a parameter that falls just short of 2 from truncating to 1.
    const int index = static_cast<int>(paramAt(point) + LuLines::kMargin);
    // On a closed polyline the end parameter equals the vertex count and means vertex 0.
    return index < numVertices() ? index : 0;
}

void CLuWorkingPolyline::putCorner(Place incoming, Place outgoing, const LuLines::Corner& corner)
{
    // Where the two segments are neighbours this is the outgoing vertex itself. Otherwise a single
    // vertex is expected between them, whose segment the corner replaces.
    const Place between = after(incoming);
    // A sharp corner between neighbours is the vertex that is already there.
    if (between == outgoing && corner.isSharp())
        return;

    // The corner's widths bridge the two segments, from the end of the incoming one to the start
    // of the outgoing one.
    const Values start{corner.first.point, corner.bulge(), incoming->endWidth, outgoing->startWidth};
    outgoing->point = corner.second.point;
    // Inserting after the incoming vertex, not before the outgoing one, puts the corner at the
    // list's end when the corner is at the first vertex of a closed polyline.
    if (between == outgoing)
        m_vertices.insert(std::next(incoming), {start});
    else if (corner.isSharp())
        m_vertices.erase(between);
    else
        *between = {start, between->origin};
}

bool CLuWorkingPolyline::isChanged() const
{
    // Differing lengths count as unequal, so removed vertices are noticed too.
    return !std::ranges::equal(m_vertices, m_original, areEqual);
}

void CLuWorkingPolyline::commit()
{
    // An untouched polyline is not rewritten, which also spares a spline-fit one from becoming
    // plain.
    if (!isChanged())
        return;
    if (const OdDbPolylinePtr lightweight = OdDbPolyline::cast(m_polyline))
        write(*lightweight, m_vertices);
    else
        write(*OdDb2dPolylinePtr(m_polyline), m_vertices);
}

void CLuFilletChamferHelper::polyRemoveVertexAt(OdDbCurvePtr polyline, int index)
{
    if (const OdDbPolylinePtr lightweight = OdDbPolyline::cast(polyline))
        lightweight->removeVertexAt(index);
    else
        odCheck(openVertexAt(*OdDb2dPolylinePtr(polyline), index, OdDb::kForWrite)->erase());
}

void CLuFilletChamferHelper::polyAddVertexAt(OdDbCurvePtr polyline, int index, const OdGePoint3d& point, double bulge,
                                             double startWidth, double endWidth)
{
    // Takes x and y alone; the point's height is dropped for a lightweight polyline.
    if (const OdDbPolylinePtr lightweight = OdDbPolyline::cast(polyline))
        return lightweight->addVertexAt(index, point.convert2d(), bulge, startWidth, endWidth);

    const OdDb2dPolylinePtr owner = polyline;
    const OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    assign(*vertex, point, bulge, startWidth, endWidth);
    // A 2D polyline inserts after a given vertex, so index 3 opens vertex 2, and index 0 passes
    // null because nothing comes before it.
    owner->insertVertexAt(index == 0 ? OdDb2dVertexPtr() : openVertexAt(*owner, index - 1, OdDb::kForRead), vertex);
}

void CLuFilletChamferHelper::polySetVertexAt(OdDbCurvePtr polyline, int index, const OdGePoint3d& point, double bulge,
                                             double startWidth, double endWidth)
{
    // A curve of neither kind is left as it is, without an error.
    if (const OdDbPolylinePtr lightweight = OdDbPolyline::cast(polyline)) {
        lightweight->setPointAt(index, point.convert2d());
        lightweight->setBulgeAt(index, bulge);
        lightweight->setWidthsAt(index, startWidth, endWidth);
    } else if (const OdDb2dPolylinePtr owner = OdDb2dPolyline::cast(polyline)) {
        assign(*openVertexAt(*owner, index, OdDb::kForWrite), point, bulge, startWidth, endWidth);
    }
}
