/*
 * Stores a contour as vertices that each describe the segment leaving them, and derives measures,
 * containment and crossings from that list on demand. The queries walk segment indices and have
 * segmentAt() build each segment from two neighbouring vertices, so an edit to a vertex shows in
 * the next call and nothing cached goes stale. Containment combines a distance test for the border
 * with a winding count for the interior. Crossings are found by testing pairs of segments, so
 * their cost grows with the product of the segment counts.
 */
#include "sdk/profiles/FMContour2D.h"

#include <algorithm>

namespace FacetModeler {

unsigned Contour2D::numSegments() const
{
    // A lone vertex has no segment even when closed, as it would run from the vertex to itself.
    // Four vertices give 4 segments closed and 3 open; two closed ones give 2, there and back.
    if (m_vertices.size() < 2)
        return 0;
    return numVerts() - (m_closed ? 0 : 1);
}

void Contour2D::appendVertex(const OdGePoint2d& point, double bulge, Metadata metadata)
{
    m_vertices.push_back({point, bulge, metadata});
}

Result Contour2D::appendSegment(const Segment2D& segment, const OdGeTol& tol)
{
    // The end of each segment is stored as a plain vertex with zero bulge and metadata, which the
    // next appended segment overwrites with its own. A refused segment leaves the contour
    // unchanged. Within the tolerance the point already stored wins over the start of the new
    // segment.
    if (m_vertices.empty()) {
        appendVertex(segment.startPt(), segment.bulge(), segment.metadata());
    } else {
        Vertex& last = m_vertices.back();
        if (!last.point.isEqualTo(segment.startPt(), tol))
            return erNotConnected;
        last.bulge = segment.bulge();
        last.metadata = segment.metadata();
    }
    appendVertex(segment.endPt());
    return erOk;
}

void Contour2D::setAllMetadata(Metadata metadata, Metadata mask)
{
    // With the mask 0011, a vertex holding 1100 and given 1010 ends up as 1110.
    for (Vertex& vertex : m_vertices)
        vertex.metadata = (vertex.metadata & ~mask) | (metadata & mask);
}

Result Contour2D::getVertexAt(unsigned vertex, OdGePoint2d* point, double* bulge, long* metadata, unsigned* flags) const
{
    if (vertex >= numVerts())
        return erFail;
    const Vertex& found = m_vertices[vertex];
    if (point)
        *point = found.point;
    if (bulge)
        *bulge = found.bulge;
    if (metadata)
        *metadata = static_cast<long>(found.metadata);
    if (flags)
        *flags = 0;
    return erOk;
}

Result Contour2D::getSegmentAt(unsigned segment, Segment2D& result) const
{
    if (segment >= numSegments())
        return erFail;
    result = segmentAt(segment);
    return erOk;
}

Segment2D Contour2D::segmentAt(unsigned segment) const
{
    // Takes any vertex index, so for the last vertex of an open contour it gives the segment back
    // to the first one, which signedArea() relies on; getSegmentAt() refuses that index. On an
    // empty contour at() throws before the modulo could divide by zero.
    const Vertex& start = m_vertices.at(segment);
    const Vertex& end = m_vertices.at((segment + 1) % m_vertices.size());
    return {start.point, end.point, start.bulge, start.metadata};
}

Result Contour2D::getGeomExtens(OdGeExtents2d& extents) const
{
    extents = {};
    if (m_vertices.empty())
        return erEmpty;
    // Gives a lone vertex valid extents, since it has no segment to add any.
    extents.addPoint(m_vertices.front().point);
    for (unsigned segment = 0; segment < numSegments(); ++segment)
        extents.addExt(segmentAt(segment).extents());
    return erOk;
}

double Contour2D::signedArea() const
{
    if (m_vertices.size() < 2)
        return 0;
    // Measured from the first vertex, so that a contour far from the origin loses no digits.
    const OdGePoint2d origin = m_vertices.front().point;
    double area = 0;
    // Runs over vertices, not segments, so an open contour is measured as if closed from its last
    // vertex to its first.
    for (unsigned index = 0; index < numVerts(); ++index) {
        const Segment2D segment = segmentAt(index);
        area += (segment.startPt() - origin).crossProduct(segment.endPt() - origin) / 2;
        if (segment.isArc()) {
            const double turn = segment.sweep();
            const double r = segment.radius();
            // Adds the area between chord and arc, negative for a clockwise arc. Two vertices at
            // (0,0) and (2,0), both with bulge 1, make a circle: the chords add 0 and each half
            // adds 1/2 * (pi - 0), giving pi.
            area += r * r / 2 * (turn - std::sin(turn));
        }
    }
    return area;
}

Contour2D& Contour2D::reverse()
{
    if (m_vertices.size() < 2)
        return *this;
    std::vector<Vertex> reversed;
    reversed.reserve(m_vertices.size());
    const std::size_t count = m_vertices.size();
    const std::size_t segments = numSegments();
    for (std::size_t index = count; index-- > 0;) {
        // The segment that now starts at this vertex is the one that used to end there.
        const std::size_t before = (index + count - 1) % count;
        // Closed A, B, C becomes C, B, A, where C takes the data of B, as B to C is now walked
        // from C, and A takes that of C. In an open contour A comes last and starts nothing, so
        // its bulge becomes 0. Bulges change sign because the arcs are walked the other way.
        const bool hasSegment = m_closed || index > 0;
        const Vertex& previous = m_vertices[before];
        reversed.push_back({m_vertices[index].point, hasSegment && segments ? -previous.bulge : 0,
                            hasSegment ? previous.metadata : m_vertices[index].metadata});
    }
    m_vertices = std::move(reversed);
    return *this;
}

Contour2D& Contour2D::deleteCoincident(const OdGeTol& tol)
{
    std::vector<Vertex> kept;
    for (const Vertex& vertex : m_vertices) {
        // Compares with the last vertex kept, not the last one seen, so a row of tiny steps can't
        // vanish as a whole: at 0, 0.6 and 1.2 tolerances the second goes and the third stays.
        if (!kept.empty() && kept.back().point.isEqualTo(vertex.point, tol))
            continue;
        kept.push_back(vertex);
    }
    if (m_closed && kept.size() > 1 && kept.back().point.isEqualTo(kept.front().point, tol))
        kept.pop_back();
    m_vertices = std::move(kept);
    return *this;
}

int Contour2D::windingNumber(const OdGePoint2d& point) const
{
    // Sums the signed angle under which the point sees each segment. Round a closed contour this
    // comes to whole turns but for rounding error, which lround() removes.
    double turned = 0;
    for (unsigned index = 0; index < numSegments(); ++index) {
        const Segment2D segment = segmentAt(index);
        const OdGeVector2d from = segment.startPt() - point;
        const OdGeVector2d to = segment.endPt() - point;
        const double chordTurn = std::atan2(from.crossProduct(to), from.dotProduct(to));
        if (!segment.isArc()) {
            turned += chordTurn;
            continue;
        }
        const OdGeVector2d chord = segment.endPt() - segment.startPt();
        const double pointSide = chord.crossProduct(point - segment.startPt());
        // On the chord itself the chord's half turn has no sign; the arc passes round on its own side.
        if (std::abs(pointSide) <= 1e-12 * chord.lengthSqrd() && from.dotProduct(to) < 0) {
            turned += segment.bulge() > 0 ? kPi : -kPi;
            continue;
        }
        turned += chordTurn;
        // Inside the sliver between chord and arc, the arc passes the point on the other side than the chord does.
        const double arcSide = chord.crossProduct(segment.midPoint() - segment.startPt());
        // For the chord (-1,0) to (1,0) with bulge 1, the arc passes below through (0,-1). From
        // (0,-0.5) the chord turns about -127 degrees, and the added full turn gives the 233
        // degrees that the arc really sweeps.
        if (pointSide * arcSide > 0 && point.distanceTo(segment.center()) < segment.radius())
            turned += segment.bulge() > 0 ? kTwoPi : -kTwoPi;
    }
    return static_cast<int>(std::lround(turned / kTwoPi));
}

bool Contour2D::contains(const OdGePoint2d& point, bool* onBorder, const OdGeTol& tol) const
{
    // Must come before the winding test, which has no meaning on the contour. Any nonzero count is
    // inside, so clockwise contours work too; an open contour contains just the points on it.
    const bool border = isOn(point, nullptr, tol);
    if (onBorder)
        *onBorder = border;
    if (border)
        return true;
    return m_closed && windingNumber(point) != 0;
}

bool Contour2D::isOn(const OdGePoint2d& point, double* param, const OdGeTol& tol) const
{
    double best = std::numeric_limits<double>::infinity();
    for (unsigned index = 0; index < numSegments(); ++index) {
        const Segment2D segment = segmentAt(index);
        const double along = segment.paramOf(point);
        const double distance = point.distanceTo(segment.pointAt(along));
        // The strict comparison keeps the earlier segment on a tie. `param` is written for the
        // nearest point even when the answer is false, but stays untouched for an empty contour.
        if (distance < best) {
            best = distance;
            if (param)
                *param = index + along;
        }
    }
    if (numSegments() == 0 && !m_vertices.empty()) {
        best = point.distanceTo(m_vertices.front().point);
        if (param)
            *param = 0;
    }
    return best <= tol.equalPoint();
}

OdGePoint2d Contour2D::pointAt(double param) const
{
    if (numSegments() == 0)
        return m_vertices.empty() ? OdGePoint2d() : m_vertices.front().point;
    const double clamped = std::clamp(param, 0.0, static_cast<double>(numSegments()));
    // The end parameter belongs to the last segment: with 4 segments, 4.0 gives segment 3 at
    // fraction 1, not a segment 4 that doesn't exist.
    const unsigned segment = std::min(static_cast<unsigned>(clamped), numSegments() - 1);
    return segmentAt(segment).pointAt(clamped - segment);
}

int Contour2D::intersect(const Contour2D& other, std::vector<Intersection>& result, const OdGeTol& tol) const
{
    const std::size_t before = result.size();
    for (unsigned mine = 0; mine < numSegments(); ++mine) {
        const Segment2D first = segmentAt(mine);
        for (unsigned theirs = 0; theirs < other.numSegments(); ++theirs) {
            const Segment2D second = other.segmentAt(theirs);
            for (const OdGePoint2d& point : FacetModeler::intersect(first, second, tol).points) {
                // A crossing at a vertex is found by both segments that join there, and is kept
                // once with the parameters of the first pair. The search starts at `before`, so
                // points the caller already had in `result` neither suppress new ones nor count in
                // the return value.
                const bool known = std::any_of(result.begin() + before, result.end(), [&](const Intersection& found) {
                    return found.point.isEqualTo(point, tol);
                });
                if (!known)
                    result.push_back({point, mine + first.paramOf(point), theirs + second.paramOf(point)});
            }
        }
    }
    return static_cast<int>(result.size() - before);
}

bool Contour2D::isSelfIntersecting(const OdGeTol& tol) const
{
    const unsigned count = numSegments();
    for (unsigned first = 0; first < count; ++first) {
        const Segment2D a = segmentAt(first);
        for (unsigned second = first + 1; second < count; ++second) {
            const Segment2D b = segmentAt(second);
            const SegmentMeeting meeting = FacetModeler::intersect(a, b, tol);
            if (meeting.overlap)
                return true;
            const bool follows = second == first + 1;
            // The last segment of a closed contour ends where the first starts. With two segments,
            // such as a circle of two halves, `follows` and `closes` both hold, so both shared
            // ends are allowed.
            const bool closes = m_closed && first == 0 && second == count - 1;
            for (const OdGePoint2d& point : meeting.points) {
                const bool sharedEnd =
                    (follows && point.isEqualTo(a.endPt(), tol)) || (closes && point.isEqualTo(a.startPt(), tol));
                if (!sharedEnd)
                    return true;
            }
        }
    }
    return false;
}

} // namespace FacetModeler
