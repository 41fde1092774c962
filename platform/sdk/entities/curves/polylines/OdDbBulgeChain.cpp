/*
 * Works out segments, area, reversal, sections and extensions of a chain of lines and arcs, in
 * which a vertex holds the bulge and widths of the segment that leaves it. The methods leave the
 * chain as it is and return new ones. Points on arcs come from segment(), while new bulges follow
 * from the rule that a bulge is the tangent of a quarter of the sweep.
 */
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"

#include "sdk/geometry/OdGeCircArc3d.h"

bool OdDbBulgeChain::hasBulges() const
{
    // The last vertex of an open chain may carry a bulge, but no segment leaves it.
    return std::any_of(m_vertices.begin(), m_vertices.begin() + numSegments(),
                       [](const Vertex& vertex) { return vertex.bulge != 0; });
}

bool OdDbBulgeChain::hasWidth() const
{
    return std::ranges::any_of(m_vertices, [](const Vertex& at) { return at.startWidth > 0 || at.endWidth > 0; });
}

OdGeCurve3dPtr OdDbBulgeChain::segment(int index) const
{
    return OdGe::bulgeSegment(OdGePoint3d(m_vertices[index].point), OdGePoint3d(endOf(index)), m_vertices[index].bulge);
}

double OdDbBulgeChain::signedArea() const
{
    double area = 0;
    for (int index = 0; index < numSegments(); ++index) {
        // With triangles from the first vertex, the chord back to it adds nothing, so an open
        // chain counts as if closed.
        const OdGePoint2d& origin = m_vertices.first().point;
        area += (m_vertices[index].point - origin).crossProduct(endOf(index) - origin) / 2;
        area += segment(index)->signedArea(OdGeVector3d::kZAxis);
    }
    return area;
}

OdDbBulgeChain OdDbBulgeChain::reversed() const
{
    const int count = m_vertices.size();
    Vertices turned;
    turned.reserve(count);
    for (int index = count - 1; index >= 0; --index) {
        // Backwards, vertex 2 starts the old segment 1, so it takes that segment's data from
        // vertex 1, turned round.
        const Vertex& before = m_vertices[(index + count - 1) % count];
        turned.append({m_vertices[index].point, -before.bulge, before.endWidth, before.startWidth});
    }
    return {turned, m_closed};
}

OdDbBulgeChain OdDbBulgeChain::between(double from, double to) const
{
    constexpr double kSameParam = 1e-10;
    const auto pointAt = [&](int index, double fraction) {
        if (fraction < kSameParam || fraction > 1 - kSameParam)
            return fraction < kSameParam ? m_vertices[index].point : endOf(index);
        const OdGeCurve3dPtr curve = segment(index);
        return curve->evalPoint(curve->interval().eval(fraction)).convert2d();
    };

    const int first = std::min(static_cast<int>(from + kSameParam), numSegments() - 1);
    // From 1.25 to 2 this stays at segment 1, as 2 is its end and not a piece of segment 2.
    const int last = std::clamp(static_cast<int>(to - kSameParam), first, numSegments() - 1);
    Vertices part;
    for (int index = first; index <= last; ++index) {
        const Vertex& whole = m_vertices[index];
        const double start = std::max(from - index, 0.0);
        const double end = std::min(to - index, 1.0);
        // Half of a semicircle, whose bulge is 1, gets tan(45° / 2), about 0.414. A whole segment
        // keeps its exact bulge.
        const double bulge = end - start == 1 ? whole.bulge : std::tan(std::atan(whole.bulge) * (end - start));
        part.append({pointAt(index, start), bulge, std::lerp(whole.startWidth, whole.endWidth, start),
                     std::lerp(whole.startWidth, whole.endWidth, end)});
    }
    part.append({pointAt(last, to - last), 0, part.last().endWidth, part.last().endWidth});
    return {part, false};
}

std::optional<OdDbBulgeChain> OdDbBulgeChain::extendedTo(const OdGePoint2d& point) const
{
    Vertices extended = m_vertices;
    // Repeated end points would leave a last segment without a direction.
    while (extended.size() > 2 && extended.last().point.isEqualTo(extended[extended.size() - 2].point))
        extended.removeLast();
    const int last = extended.size() - 2;
    if (last < 0)
        return std::nullopt;

    const OdGeCurve3dPtr curve = segment(last);
    const double param = curve->closestParamTo(OdGePoint3d(point), true);
    extended.last().point = curve->evalPoint(param).convert2d();
    if (extended.last().point.isEqualTo(extended[last].point))
        return std::nullopt;
    if (curve->type() == OdGe::kCircArc3d) {
        // The sweep is measured afresh from the arc's start, and the old sign keeps its direction.
        const double sweep = OdGe::normalizeAngle(param - curve->interval().lowerBound());
        extended[last].bulge = std::copysign(std::tan(sweep / 4), extended[last].bulge);
    }
    return OdDbBulgeChain(extended, false);
}
