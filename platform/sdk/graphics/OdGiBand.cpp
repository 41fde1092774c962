/*
 * Turns each segment of a wide polyline into a row of left and right edge points, and cuts loops
 * out of that row. Bands are first built one to a segment, empty ones included, so that callers
 * can match them by index; then straight neighbours of equal width are mitred by moving the end
 * sections they share. Loops are interpolated from the finished sections, so a single dash follows
 * the same edges as the whole band.
 */
#include "sdk/graphics/OdGiBand.h"

namespace {

/// A corner whose tip would lie further out than this many widths is left open.
constexpr double kMitreLimit = 2;

/// Where two lines meet, each given by a point and a direction.
std::optional<OdGePoint2d> meeting(const OdGePoint2d& a, const OdGeVector2d& alongA, const OdGePoint2d& b,
                                   const OdGeVector2d& alongB)
{
    if (alongA.isParallelTo(alongB) || alongA.crossProduct(alongB) == 0)
        return std::nullopt;
    // From (0, 0) along (1, 0) to the line through (3, -1) along (0, 1), the factor is 3 / 1 and
    // the lines meet at (3, 0).
    return a + alongA * ((b - a).crossProduct(alongB) / alongA.crossProduct(alongB));
}

} // namespace

std::optional<OdGiArc> arcOfSegment(const OdGePoint2d& start, const OdGePoint2d& end, double bulge)
{
    constexpr double kFlattestBulge = 1e-7;
    if (!(std::abs(bulge) > kFlattestBulge) || start == end)
        return std::nullopt;
    // The bulge is the tangent of a quarter of the sweep. A chord from (0, 0) to (4, 0) with bulge
    // 0.5 gives the factor 0.375 and the centre (2, 1.5).
    const OdGePoint2d center = start.midpointTo(end) + (end - start).perpVector() * ((1 / bulge - bulge) / 4);
    const OdGeVector2d u = start - center;
    return OdGiArc{OdGePoint3d(center), OdGeVector3d(u), OdGeVector3d(bulge > 0 ? u.perpVector() : -u.perpVector()), 0,
                   4 * std::atan(std::abs(bulge))};
}

OdGiBand::OdGiBand(const OdGiPolyline::Vertex& start, const OdGePoint2d& end, double deviation)
{
    const auto addSection = [&](const OdGePoint2d& middle, const OdGeVector2d& toLeft, double fraction) {
        const OdGeVector2d half = toLeft.normal() * (std::lerp(start.startWidth, start.endWidth, fraction) / 2);
        m_sections.push_back({middle + half, middle - half});
    };

    const auto arc = arcOfSegment(start.point, end, start.bulge);
    if (!arc) {
        addSection(start.point, (end - start.point).perpVector(), 0);
        addSection(end, (end - start.point).perpVector(), 1);
        return;
    }
    const double radius = arc->u.length();
    const double outerRadius = radius + std::max(start.startWidth, start.endWidth) / 2;
    // The outer edge strays further than the middle in proportion to its radius: radius 10 and
    // width 4 make 12, so a deviation of 0.12 is tightened to 0.1.
    const std::vector<OdGePoint3d> middles = arc->flattened(deviation * radius / outerRadius);
    for (std::size_t index = 0; index < middles.size(); ++index) {
        const OdGeVector2d inwards = (arc->center - middles[index]).convert2d();
        addSection(middles[index].convert2d(), start.bulge > 0 ? inwards : -inwards,
                   double(index) / double(middles.size() - 1));
    }
}

std::vector<OdGiBand> OdGiBand::bandsOf(const OdGiPolyline& polyline, double deviation)
{
    const auto vertices = polyline.vertices;
    std::vector<OdGiBand> bands;
    std::vector<std::size_t> withLength;
    for (std::size_t index = 0; index + (polyline.closed ? 0 : 1) < vertices.size(); ++index) {
        const OdGiPolyline::Vertex& start = vertices[index];
        const OdGePoint2d& end = vertices[(index + 1) % vertices.size()].point;
        const bool hasWidth = start.startWidth > 0 || start.endWidth > 0;
        bands.push_back(hasWidth && start.point != end ? OdGiBand(start, end, deviation) : OdGiBand());
        // A repeated vertex thus does not keep the segments on either side of it from being
        // mitred.
        if (start.point != end)
            withLength.push_back(index);
    }

    for (std::size_t index = 0; index + (polyline.closed ? 0 : 1) < withLength.size(); ++index) {
        const std::size_t before = withLength[index];
        const std::size_t after = withLength[(index + 1) % withLength.size()];
        if (vertices[before].endWidth == vertices[after].startWidth && vertices[before].bulge == 0 &&
            vertices[after].bulge == 0 && !bands[before].empty() && !bands[after].empty())
            bands[before].mitreWith(bands[after]);
    }
    return bands;
}

void OdGiBand::mitreWith(OdGiBand& next)
{
    Section& end = m_sections.back();
    Section& start = next.m_sections.front();
    const auto corner = [&](OdGePoint2d Section::*side) {
        return meeting(end.*side, end.*side - m_sections.front().*side, start.*side,
                       next.m_sections.back().*side - start.*side);
    };
    const auto left = corner(&Section::left);
    const auto right = corner(&Section::right);
    // From left to right is twice the way from the middle to the tip, hence the factor 2. Past the
    // limit both bands keep their square ends.
    if (left && right && left->distanceTo(*right) <= 2 * kMitreLimit * end.left.distanceTo(end.right))
        end = start = {*left, *right};
}

OdGiBand::Section OdGiBand::sectionAt(double fraction) const
{
    const double position = std::clamp(fraction, 0.0, 1.0) * double(m_sections.size() - 1);
    // Fraction 1 of five sections is position 4; the cap takes sections 3 and 4 with a share of 1.
    // The band must not be empty.
    const std::size_t index = std::min(static_cast<std::size_t>(position), m_sections.size() - 2);
    const Section& before = m_sections[index];
    const Section& after = m_sections[index + 1];
    const double share = position - double(index);
    return {before.left + (after.left - before.left) * share, before.right + (after.right - before.right) * share};
}

std::vector<OdGePoint2d> OdGiBand::outline(double from, double to) const
{
    const double last = double(m_sections.size() - 1);
    std::vector<Section> sections{sectionAt(from)};
    // Only sections strictly between are added: of five, 0.3 to 0.8 is position 1.2 to 3.2 and
    // adds 2 and 3.
    for (double index = std::floor(std::max(from, 0.0) * last) + 1; index < std::min(to, 1.0) * last; ++index)
        sections.push_back(m_sections[static_cast<std::size_t>(index)]);
    sections.push_back(sectionAt(to));

    // The right edge runs forwards and the left edge back. drawBand finds its four corners by this
    // order.
    std::vector<OdGePoint2d> loop(2 * sections.size());
    for (std::size_t index = 0; index < sections.size(); ++index) {
        loop[index] = sections[index].right;
        loop[loop.size() - 1 - index] = sections[index].left;
    }
    return loop;
}
