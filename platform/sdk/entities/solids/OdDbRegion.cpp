/*
 * Describes a flat area by a plane and loops of vertices in that plane's coordinates, the first
 * loop being the outline and later ones holes. Each vertex carries the bulge of the segment that
 * starts there. curvesOf turns a loop into curves in the world and edges numbers them through the
 * loops; drawing, exploding, extents and perimeter use that list, while area, centroid and moments
 * come from integrals along the same curves.
 */
#include "sdk/entities/solids/OdDbRegion.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

#include <valarray>

ODRX_DEFINE_STORED_MEMBERS(OdDbRegion, OdDbEntity, "AcDbRegion", "LU_REGION");

namespace {

/// The integrals over an area of 1, x, y, x², y² and xy.
enum Integrand { kOne, kX, kY, kXX, kYY, kXY, kIntegrands };
using Integrals = std::valarray<double>;

/// What one piece of the outline adds to them, by Green's theorem. Five Gauss points are exact on a line, and on each
/// sixteenth of an arc good to the last digits.
Integrals integralsAlong(const OdGeCurve3d& curve, const OdGePlane& axes)
{
    constexpr std::pair<double, double> kGauss[] = {{0, 128.0 / 225},
                                                    {-0.5384693101056831, 0.4786286704993665},
                                                    {0.5384693101056831, 0.4786286704993665},
                                                    {-0.9061798459386640, 0.2369268850561891},
                                                    {0.9061798459386640, 0.2369268850561891}};
    const int stretches = curve.type() == OdGe::kCircArc3d ? 16 : 1;
    const double start = curve.interval().lowerBound();
    const double half = (curve.interval().upperBound() - start) / stretches / 2;

    // Round brackets make six zeros; braces would make a single element of value 6.
    Integrals sum(kIntegrands);
    for (int stretch = 0; stretch < stretches; ++stretch) {
        for (const auto& [node, weight] : kGauss) {
            // The nodes lie between -1 and 1 about the middle of a stretch. With start 0 and half
            // 1, stretch 3 covers 6 to 8 and node 0 falls on 7.
            const OdGeCurvePoint at = curve.evaluate(start + half * (2 * stretch + 1 + node));
            const auto [x, y] = axes.paramOf(at.point);
            const double dy = at.first.dotProduct(axes.yAxis()) * half * weight;
            // On a unit square with a corner at the origin, run anticlockwise, the side x = 1
            // alone adds anything: 1, 1/2, 1/2, 1/3, 1/3 and 1/4. Level sides have no dy, and on
            // the side x = 0 the factor x is nought.
            sum += dy * x * Integrals{1, x / 2, y, x * x / 3, y * y, x * y / 2};
        }
    }
    return sum;
}

} // namespace

void OdDbRegion::setLoops(const OdGePlane& plane, std::vector<Loop> loops)
{
    assertWriteEnabled();
    m_plane = plane;
    m_loops = std::move(loops);
}

std::vector<std::shared_ptr<const OdGeCurve3d>> OdDbRegion::curvesOf(const Loop& loop) const
{
    std::vector<std::shared_ptr<const OdGeCurve3d>> curves;
    for (std::size_t index = 0; index < loop.size(); ++index) {
        const OdGePoint3d start = m_plane.evalPoint(loop[index].point);
        // The remainder closes the loop: with four vertices, index 3 is followed by index 0.
        const OdGePoint3d end = m_plane.evalPoint(loop[(index + 1) % loop.size()].point);
        // Neighbours that coincide give no curve, so a loop may repeat its first point at the end,
        // and there can be fewer edges than vertices.
        if (!start.isEqualTo(end))
            curves.push_back(OdGe::bulgeSegment(start, end, loop[index].bulge, m_plane.normal()));
    }
    return curves;
}

std::vector<OdDbEntity::Edge> OdDbRegion::edges() const
{
    std::vector<Edge> all;
    for (const Loop& loop : m_loops) {
        // Numbering runs on across loops: after an outline of four edges, the first hole starts at
        // 5.
        for (const auto& curve : curvesOf(loop))
            all.push_back({curve, std::ssize(all) + 1});
    }
    return all;
}

double OdDbRegion::getArea() const
{
    AreaProperties properties;
    return getAreaProp(m_plane, properties) == eOk ? properties.area : 0;
}

double OdDbRegion::getPerimeter() const
{
    double perimeter = 0;
    for (const Edge& edge : edges())
        perimeter += edge.curve->length();
    return perimeter;
}

OdResult OdDbRegion::getAreaProp(const OdGePlane& axes, AreaProperties& properties) const
{
    if (!axes.isCoplanarTo(m_plane))
        return eInvalidInput;

    Integrals total(kIntegrands);
    for (const Loop& loop : m_loops) {
        Integrals inside(kIntegrands);
        for (const auto& curve : curvesOf(loop))
            inside += integralsAlong(*curve, axes);
        const bool isOutline = &loop == &m_loops.front();
        // The sign of a loop's integrals depends on the way it runs, so it is set by role instead.
        // An outline of -100 is turned to 100, a hole of 20 to -20, and the total is 80.
        total += inside * (isOutline == (inside[kOne] > 0) ? 1.0 : -1.0);
    }
    // Written this way round, the test also catches a NaN, along with a region without loops.
    if (!(total[kOne] > 0))
        return eDegenerateGeometry;

    // The moments are about the given axes, not the centroid; the one about x sums y².
    properties = {.perimeter = getPerimeter(),
                  .area = total[kOne],
                  .centroid = {total[kX] / total[kOne], total[kY] / total[kOne]},
                  .momentsOfInertia = {total[kYY], total[kXX]},
                  .productOfInertia = -total[kXY]};
    return eOk;
}

OdResult OdDbRegion::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = {};
    for (const Edge& edge : edges())
        extents.addExt(edge.curve->getGeomExtents());
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

OdResult OdDbRegion::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane = m_plane;
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbRegion::explode(OdDbEntityPtrArray& parts) const
{
    for (const Edge& edge : edges())
        parts.append(oddbCreateCurve(*edge.curve, this));
    return eOk;
}

OdResult OdDbRegion::getGripPoints(OdGePoint3dArray& points) const
{
    if (!isNull() && !m_loops.front().empty())
        points.append(m_plane.evalPoint(m_loops.front().front().point));
    return eOk;
}

OdResult OdDbRegion::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    return indexes.empty() ? eOk : transformBy(OdGeMatrix3d::translation(offset));
}

OdResult OdDbRegion::subTransformBy(const OdGeMatrix3d& matrix)
{
    // Unequal scaling would make arcs elliptic, which a bulge cannot express.
    if (matrix.isSingular() || !matrix.isUniScaledOrtho())
        return eCannotScaleNonUniformly;
    assertWriteEnabled();
    m_plane.set(matrix * m_plane.pointOnPlane(), matrix * m_plane.xAxis(), matrix * m_plane.yAxis());
    const double scale = matrix.scale();
    for (Loop& loop : m_loops) {
        // The vertices take the scale: at 2, the point (3, 1) becomes (6, 2). Bulges stay, as they
        // hold angles and not lengths.
        for (Vertex& vertex : loop)
            vertex.point = {vertex.point.x * scale, vertex.point.y * scale};
    }
    return eOk;
}

bool OdDbRegion::subWorldDraw(OdGiWorldDraw* draw) const
{
    for (const Edge& edge : edges()) {
        draw->subEntityTraits().setSelectionMarker(edge.marker);
        draw->geometry().curve(*edge.curve);
    }
    return true;
}

void OdDbRegion::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("LuDbRegion");

    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    m_plane.getCoordSystem(origin, xAxis, yAxis);
    filer.field(11, origin);
    filer.field(12, xAxis);
    filer.field(13, yAxis);
    // When loading, the fields above have put the stored values into the locals, and they still
    // have to reach the plane.
    if (filer.isLoading())
        m_plane.set(origin, xAxis, yAxis);

    filer.list(90, 93, m_loops, [&](Loop& loop) {
        filer.list(93, 10, loop, [&](Vertex& vertex) {
            filer.field(10, vertex.point);
            // The tangent of a quarter of the arc's sweep, which rounded is another arc.
            filer.exact([&] { filer.optional(42, vertex.bulge, 0.0); });
        });
    });
}
