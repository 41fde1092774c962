/*
 * Collects flat segments and finds closed boundaries among them, either the region around a point
 * or the outline seen from outside. Each question creates a Search, which cuts segments at their
 * crossings only when a walk reaches them and can bridge gaps between loose ends. A walk goes from
 * piece to piece with the wanted area on its left until it is back at its start. The sign of the
 * enclosed area then tells a region, which is positive, from the outside of an island, which is
 * negative. Results are remembered within one Search, so geometry must not be added while it runs.
 */
#include "sdk/profiles/AECGeProfile2DBoundary.h"

#include "sdk/graphics/OdGiSpatialIndex.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace AECGe {

using namespace FacetModeler;

namespace {

OdGeExtents2d grown(OdGeExtents2d box, double reach)
{
    // A box that holds nothing is handed back as it is, since adding a margin could make it look
    // like a real one.
    if (!box.isValidExtents())
        return box;
    return {box.minPoint() - OdGeVector2d(reach, reach), box.maxPoint() + OdGeVector2d(reach, reach)};
}

OdGeExtents2d around(const OdGePoint2d& point, double reach)
{
    return grown(OdGeExtents2d(point, point), reach);
}

bool lexicallyBefore(const OdGePoint2d& first, const OdGePoint2d& second)
{
    // Left before right, then lower before higher. The comparison is exact, without a tolerance,
    // so that it can serve as a sorting order.
    return first.x < second.x || (first.x == second.x && first.y < second.y);
}

/// The point of the segment that lies furthest left, and lowest of those.
OdGePoint2d leftmostPoint(const Segment2D& segment)
{
    OdGePoint2d best = lexicallyBefore(segment.startPt(), segment.endPt()) ? segment.startPt() : segment.endPt();
    if (segment.isArc()) {
        // An arc can reach further left than both of its ends. The half circle around the origin
        // from (3, 4) over the left side to (-3, -4) has its leftmost point at (-5, 0). That point
        // counts only when it lies on the arc itself.
        const OdGePoint2d west = segment.center() - OdGeVector2d(segment.radius(), 0);
        if (segment.distanceTo(west) <= 1e-12 * (1 + segment.radius()) && lexicallyBefore(west, best))
            best = west;
    }
    return best;
}

/// One way along the piece between two neighbouring cut points of a segment.
struct HalfEdge {
    int edge = -1;
    // Piece n runs from cut n to cut n + 1 of its segment.
    int piece = 0;
    // True when the piece is passed from the start of the segment towards its end.
    bool forward = true;

    bool operator==(const HalfEdge&) const = default;
    HalfEdge reversed() const { return {edge, piece, !forward}; }
};

/// Where a half-edge leaves its start: its direction, and how sharply it turns to the left from there.
struct Departure {
    double angle = 0;
    // One over the radius, positive for a turn to the left and zero for a straight line. It
    // decides between ways that leave in the same direction.
    double curvature = 0;
};

struct Cut {
    double param = 0;
    OdGePoint2d point;
    /// Gap bridges that end here.
    std::vector<int> bridges;
};

/// A segment cut where others cross or touch it. A piece that runs along a segment met earlier is left to that one.
struct Cuts {
    // Sorted along the segment. The first and the last are its own ends, so there is one cut more
    // than there are pieces.
    std::vector<Cut> cuts;
    // One entry for each piece; a hidden piece is never offered as a way out.
    std::vector<bool> hidden;

    int pieces() const { return static_cast<int>(cuts.size()) - 1; }
};

// A straight way across a gap, from a loose end of one segment to a point on another.
struct Bridge {
    // Stays -1 until bridgeFrom decides that the bridge is used and gives it a number.
    int edge = -1;
    /// The segment on which it lands.
    int target = -1;
    OdGePoint2d point;
};

// The result of one walk, with dead ends taken out. The edges may be empty when the walk met only
// loose lines.
struct Loop {
    std::vector<HalfEdge> edges;
    Contour2D contour;
    // Negative when the walk went around the outside of something.
    double area = 0;
    OdGeExtents2d box;
};

} // namespace

/// One question to the builder. What it learns of the pieces near the point lasts as long as the question, since
/// pieces may be added between questions.
class Profile2DBoundary::Search {
public:
    // The tolerance is kept above zero and a negative gap counts as none. The segments and the
    // index are held by reference, so the builder must outlive the search.
    Search(const Profile2DBoundary& owner, double gap, std::function<bool()> isCancelled)
        : m_segments(owner.m_segments), m_index(*owner.m_index), m_extents(owner.m_extents),
          m_tol(std::max(owner.m_tol.equalPoint(), 1e-12)), m_gap(std::max(gap, 0.0)),
          m_isCancelled(std::move(isCancelled))
    {}

    Result findAround(const OdGePoint2d& point, bool ignoreIslands, Profile2D& result);
    Result findOutline(Profile2D& result);

private:
    // Failed means that the walk did not come back to its start within the number of steps
    // allowed.
    enum class Trace { Done, Failed, Cancelled };

    const Segment2D& segment(int edge) const
    {
        // Numbers below the count of segments are segments, those from there on are bridges. A
        // reference to a bridge lasts only until bridgeFrom adds the next one, as the vector may
        // then move. Cutting a bridge adds none, so such a reference may be held across cutsOf.
        return edge < static_cast<int>(m_segments.size()) ? m_segments[edge]
                                                          : m_bridges[edge - m_segments.size()].first;
    }
    bool isBridge(int edge) const { return edge >= static_cast<int>(m_segments.size()); }

    const Cuts& cutsOf(int edge);
    void cutAt(int edge, Cuts& result, std::vector<int>& lyingAlong);
    std::optional<Bridge> bridgeFrom(int edge, bool atEnd);
    std::optional<Bridge> rawBridgeFrom(int edge, bool atEnd);
    bool isLoose(int edge, const OdGePoint2d& end) const;

    OdGePoint2d startOf(const HalfEdge& half);
    OdGePoint2d endOf(const HalfEdge& half) { return startOf(half.reversed()); }
    Departure departureOf(const HalfEdge& half);
    std::vector<HalfEdge> leaving(const OdGePoint2d& point);
    int nearestCut(const Cuts& cuts, const Segment2D& along, const OdGePoint2d& point, double reach) const;
    HalfEdge next(const HalfEdge& half);

    Trace trace(const HalfEdge& start, Loop& loop);
    Contour2D contourOf(const std::vector<HalfEdge>& edges);
    std::optional<HalfEdge> leftOfLowest(int edge, const OdGePoint2d& lowest);
    std::optional<HalfEdge> wayFrom(const OdGePoint2d& vertex, double towards);
    bool insideHole(const OdGePoint2d& point) const;
    Result findIslands(const Loop& outer);
    bool cancelled()
    {
        // The callback is asked only at every 64th check, to keep it from slowing the walk. Once
        // it has said yes, the answer stays.
        if (m_cancelled || !m_isCancelled || ++m_checks % 64 != 0)
            return m_cancelled;
        return m_cancelled = m_isCancelled();
    }

    const std::vector<Segment2D>& m_segments;
    const OdGiSpatialIndex& m_index;
    const OdGeExtents2d m_extents;
    const double m_tol;
    const double m_gap;
    std::function<bool()> m_isCancelled;
    unsigned m_checks = 0;
    bool m_cancelled = false;
    // Pieces of all segments cut so far; trace derives its limit on steps from it.
    std::size_t m_knownPieces = 0;

    // References into this map stay valid while others are added, which lets callers keep one
    // cutsOf result while asking for more.
    std::unordered_map<int, Cuts> m_cuts;
    // What each end would reach for on its own, before ends that reach for each other are settled.
    // bridgeFrom looks up the opposite end here instead of calling itself, which could go back and
    // forth without end.
    std::map<std::pair<int, bool>, std::optional<Bridge>> m_rawBridges;
    // The settled answers, with an empty one kept as well, so that no end gets a second bridge.
    std::map<std::pair<int, bool>, std::optional<Bridge>> m_bridgeMemo;
    /// Each with the end of the segment it starts from.
    std::vector<std::pair<Segment2D, std::pair<int, bool>>> m_bridges;
    // Segments and bridges that some walk has passed, as a whole and not by piece. No new walk is
    // started from them.
    std::unordered_set<int> m_traced;
    // Islands found so far, each walked from outside.
    std::vector<Loop> m_holes;
};

// Cutting

const Cuts& Profile2DBoundary::Search::cutsOf(int edge)
{
    if (const auto known = m_cuts.find(edge); known != m_cuts.end())
        return known->second;
    Cuts cuts;
    std::vector<int> lyingAlong;
    cutAt(edge, cuts, lyingAlong);
    // Counted once for each segment, at its first cutting.
    m_knownPieces += cuts.pieces();
    return m_cuts.emplace(edge, std::move(cuts)).first->second;
}

// Gathers the two ends, the meetings with other segments and the landing points of bridges, sorts
// them along the segment and merges those that fall together. Then it marks the pieces that
// another segment already covers. A bridge is not cut by anything and stays one piece.
void Profile2DBoundary::Search::cutAt(int edge, Cuts& result, std::vector<int>& lyingAlong)
{
    const Segment2D& mine = segment(edge);
    // The ends take the first two places and are left out of the sorting below.
    std::vector<Cut> cuts{{0, mine.startPt(), {}}, {1, mine.endPt(), {}}};
    if (!isBridge(edge)) {
        for (const int other : m_index.find(grown(mine.extents(), m_tol))) {
            if (other == edge)
                continue;
            // The lower first, so that both segments are cut at the very same points.
            const int low = std::min(edge, other);
            const SegmentMeeting meeting = intersect(m_segments[low], m_segments[low == edge ? other : edge], m_tol);
            for (const OdGePoint2d& point : meeting.points)
                cuts.push_back({mine.paramOf(point), point, {}});
            // Only a segment with a lower number hides a piece of this one. Where segments 3 and 7
            // run together, 7 hides the shared piece and 3 keeps it, so the walk meets it once.
            if (meeting.overlap && other < edge)
                lyingAlong.push_back(other);
        }
        if (m_gap > 0) {
            // A bridge that lands here may come from a segment that does not touch this one, hence
            // the search as far as the gap reaches.
            for (const int other : m_index.find(grown(mine.extents(), m_gap + m_tol))) {
                for (const bool atEnd : {false, true}) {
                    const auto bridge = bridgeFrom(other, atEnd);
                    if (bridge && bridge->target == edge)
                        cuts.push_back({mine.paramOf(bridge->point), bridge->point, {bridge->edge}});
                }
            }
        }
    }
    std::stable_sort(cuts.begin() + 2, cuts.end(), [](const Cut& a, const Cut& b) { return a.param < b.param; });
    // The ends keep their exact points; cuts within the tolerance of each other become one.
    std::vector<Cut> kept{cuts[0]};
    const Cut end = cuts[1];
    auto absorb = [](Cut& into, const Cut& from) {
        into.bridges.insert(into.bridges.end(), from.bridges.begin(), from.bridges.end());
    };
    for (auto cut = cuts.begin() + 2; cut != cuts.end(); ++cut) {
        // With a tolerance of 0.01, cuts at distances 5 and 5.004 from the start become the one at
        // 5. A cut close to the far end is given up in favour of that end. In both cases the
        // bridges move over to the cut that remains, or the walk could no longer step onto them.
        if (cut->point.distanceTo(kept.back().point) <= m_tol || cut->point.distanceTo(end.point) <= m_tol) {
            absorb(cut->point.distanceTo(kept.back().point) <= m_tol ? kept.back() : cuts[1], *cut);
            continue;
        }
        kept.push_back(*cut);
    }
    kept.push_back(cuts[1]);
    result.cuts = std::move(kept);
    result.hidden.assign(result.pieces(), false);
    for (int piece = 0; piece < result.pieces(); ++piece) {
        // Judged by the middle, as the ends of a piece may touch the other segment without the
        // piece running along it.
        const OdGePoint2d middle = mine.pointAt((result.cuts[piece].param + result.cuts[piece + 1].param) / 2);
        for (const int other : lyingAlong)
            if (m_segments[other].distanceTo(middle) <= m_tol)
                result.hidden[piece] = true;
    }
}

bool Profile2DBoundary::Search::isLoose(int edge, const OdGePoint2d& end) const
{
    // Loose means that no other segment passes within the tolerance of this end, be it with its
    // own end or anywhere along its length.
    for (const int other : m_index.find(around(end, m_tol)))
        if (other != edge && m_segments[other].distanceTo(end) <= m_tol)
            return false;
    return true;
}

std::optional<Bridge> Profile2DBoundary::Search::rawBridgeFrom(int edge, bool atEnd)
{
    const auto key = std::make_pair(edge, atEnd);
    if (const auto known = m_rawBridges.find(key); known != m_rawBridges.end())
        return known->second;
    std::optional<Bridge> found;
    const Segment2D& mine = m_segments[edge];
    const OdGePoint2d end = atEnd ? mine.endPt() : mine.startPt();
    const OdGePoint2d otherEnd = atEnd ? mine.startPt() : mine.endPt();
    // An end that already touches something needs no bridge, and the empty answer is remembered.
    if (isLoose(edge, end)) {
        double bestEnd = std::numeric_limits<double>::infinity();
        double bestPoint = bestEnd;
        std::optional<Bridge> toEnd;
        std::optional<Bridge> toPoint;
        for (const int other : m_index.find(around(end, m_gap))) {
            const Segment2D& theirs = m_segments[other];
            // Its neighbour along a chain is no way across a gap.
            if (other == edge || theirs.distanceTo(otherEnd) <= m_tol)
                continue;
            for (const bool theirEnd : {false, true}) {
                const OdGePoint2d candidate = theirEnd ? theirs.endPt() : theirs.startPt();
                const double distance = candidate.distanceTo(end);
                // The strict comparison keeps the first of several ends at equal distance. The
                // other end must be loose as well, since a joined one has its way on already.
                if (distance <= m_gap && distance < bestEnd && isLoose(other, candidate)) {
                    bestEnd = distance;
                    toEnd = Bridge{-1, other, candidate};
                }
            }
            const OdGePoint2d nearest = theirs.pointAt(theirs.paramOf(end));
            const double distance = nearest.distanceTo(end);
            if (distance <= m_gap && distance < bestPoint) {
                bestPoint = distance;
                toPoint = Bridge{-1, other, nearest};
            }
        }
        // A loose end wins over any point along a segment, even a nearer one. With a gap of 1, a
        // loose end at distance 0.9 is taken before a line passing at 0.2.
        found = toEnd ? toEnd : toPoint;
    }
    return m_rawBridges[key] = found;
}

std::optional<Bridge> Profile2DBoundary::Search::bridgeFrom(int edge, bool atEnd)
{
    // Bridges start from segments only, so they never form chains.
    if (m_gap <= 0 || isBridge(edge))
        return std::nullopt;
    const auto key = std::make_pair(edge, atEnd);
    if (const auto known = m_bridgeMemo.find(key); known != m_bridgeMemo.end())
        return known->second;
    std::optional<Bridge> bridge = rawBridgeFrom(edge, atEnd);
    if (bridge) {
        const Segment2D& target = m_segments[bridge->target];
        const OdGePoint2d end = atEnd ? m_segments[edge].endPt() : m_segments[edge].startPt();
        // Two loose ends that reach for each other get one bridge between them, from the lower.
        for (const bool theirEnd : {false, true}) {
            const OdGePoint2d their = theirEnd ? target.endPt() : target.startPt();
            if (!their.isEqualTo(bridge->point, m_tol))
                continue;
            const auto back = rawBridgeFrom(bridge->target, theirEnd);
            if (back && back->target == edge && back->point.isEqualTo(end, m_tol) &&
                std::make_pair(bridge->target, theirEnd) < key)
                bridge.reset();
        }
    }
    if (bridge) {
        // The number is worked out before the bridge is stored. With 10 segments and 2 bridges the
        // new one becomes 12, and segment(12) then finds it at place 2.
        bridge->edge = static_cast<int>(m_segments.size() + m_bridges.size());
        const OdGePoint2d end = atEnd ? m_segments[edge].endPt() : m_segments[edge].startPt();
        // Straight, and carrying the metadata of the segment it starts from.
        m_bridges.push_back({Segment2D(end, bridge->point, 0, m_segments[edge].metadata()), key});
    }
    return m_bridgeMemo[key] = bridge;
}

// Walking

OdGePoint2d Profile2DBoundary::Search::startOf(const HalfEdge& half)
{
    const Cuts& cuts = cutsOf(half.edge);
    // A piece passed backwards starts at its far cut.
    return cuts.cuts[half.forward ? half.piece : half.piece + 1].point;
}

Departure Profile2DBoundary::Search::departureOf(const HalfEdge& half)
{
    const Segment2D& along = segment(half.edge);
    const Cuts& cuts = cutsOf(half.edge);
    const double param = cuts.cuts[half.forward ? half.piece : half.piece + 1].param;
    // The tangent points along the segment, so it is turned round for a way that runs against it.
    const OdGeVector2d tangent = along.tangentAt(param) * (half.forward ? 1.0 : -1.0);
    double curvature = 0;
    if (along.isArc())
        curvature = ((along.bulge() > 0) == half.forward ? 1 : -1) / along.radius();
    return {std::atan2(tangent.y, tangent.x), curvature};
}

// Finds the cut closest to the point, or -1 when none lies within reach. The binary search needs
// the cuts sorted by parameter. It gives only the neighbourhood, so up to two cuts on either side
// are compared by real distance.
int Profile2DBoundary::Search::nearestCut(const Cuts& cuts, const Segment2D& along, const OdGePoint2d& point,
                                          double reach) const
{
    const double param = along.paramOf(point);
    const auto after = std::lower_bound(cuts.cuts.begin(), cuts.cuts.end(), param,
                                        [](const Cut& cut, double value) { return cut.param < value; });
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    const auto from = after - std::min<std::ptrdiff_t>(after - cuts.cuts.begin(), 2);
    for (auto cut = from; cut != cuts.cuts.end() && cut < after + 2; ++cut) {
        const double distance = cut->point.distanceTo(point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(cut - cuts.cuts.begin());
        }
    }
    return bestDistance <= reach ? best : -1;
}

// Lists the ways out of a place over every segment that passes there, together with the bridges
// that start or land there. Hidden pieces are left out, because the segment they run along offers
// the same way.
std::vector<HalfEdge> Profile2DBoundary::Search::leaving(const OdGePoint2d& point)
{
    std::vector<HalfEdge> result;
    for (const int edge : m_index.find(around(point, 2 * m_tol))) {
        const Segment2D& along = m_segments[edge];
        if (along.distanceTo(point) > 2 * m_tol)
            continue;
        const Cuts& cuts = cutsOf(edge);
        // Cuts of different segments at one place lie within the tolerance of it.
        const int at = nearestCut(cuts, along, point, 2 * m_tol);
        if (at < 0)
            continue;
        // From cut n, piece n leads forwards and piece n - 1 backwards; the first and the last cut
        // have only one of them.
        if (at < cuts.pieces() && !cuts.hidden[at])
            result.push_back({edge, at, true});
        if (at > 0 && !cuts.hidden[at - 1])
            result.push_back({edge, at - 1, false});
        // A bridge that lands here is entered from its far end and so followed backwards.
        for (const int bridge : cuts.cuts[at].bridges)
            result.push_back({bridge, 0, false});
        // Only at its own ends can a segment have a bridge that starts from it.
        if (at == 0 || at == cuts.pieces())
            if (const auto bridge = bridgeFrom(edge, at != 0))
                result.push_back({bridge->edge, 0, true});
    }
    return result;
}

// Chooses how the walk goes on at the end of a piece. Coming from the west at a plain crossing,
// the way back points west. Clockwise from it, north lies a quarter turn away, east a half and
// south three quarters, so the walk turns north, to its left.
HalfEdge Profile2DBoundary::Search::next(const HalfEdge& half)
{
    // With the region on the left, take the first way out clockwise from the way back.
    const HalfEdge back = half.reversed();
    const Departure from = departureOf(back);
    std::optional<HalfEdge> best;
    // Larger than any real key, so that the first candidate is always taken.
    std::pair<int, double> bestKey{3, 0};
    for (const HalfEdge& candidate : leaving(endOf(half))) {
        if (candidate == back)
            continue;
        const Departure to = departureOf(candidate);
        double turn = OdGe::normalizeAngle(from.angle - to.angle);
        constexpr double kSameDirection = 1e-9;
        // Rounding can turn a direction equal to the way back into almost a full turn, which would
        // put it last instead of first.
        if (turn > kTwoPi - kSameDirection)
            turn = 0;
        std::pair<int, double> key;
        // Ways that leave in the same direction as the way back are told apart by curvature. One
        // that bends further to the right lies just clockwise of it and comes first, the closest
        // bend leading. One that bends further to the left is met only after a full turn and comes
        // last.
        if (turn >= kSameDirection)
            key = {1, turn};
        else if (to.curvature <= from.curvature)
            key = {0, from.curvature - to.curvature};
        else
            key = {2, -to.curvature};
        if (key < bestKey) {
            bestKey = key;
            best = candidate;
        }
    }
    // At a dead end the walk turns round and follows the same piece back.
    return best.value_or(back);
}

// Follows next from the given start until that start comes up again, then stores the way, its
// contour, its signed area and its box in the loop. The loop is left untouched when the walk fails
// or is cancelled.
Profile2DBoundary::Search::Trace Profile2DBoundary::Search::trace(const HalfEdge& start, Loop& loop)
{
    std::vector<HalfEdge> kept;
    HalfEdge half = start;
    for (std::size_t step = 0;; ++step) {
        // A walk passes each way along each piece once at most; beyond that the cuts disagree.
        if (step > 2 * m_knownPieces + 64)
            return Trace::Failed;
        if (cancelled())
            return Trace::Cancelled;
        // Marked even when the piece is dropped again below, so that no later walk begins on it.
        m_traced.insert(half.edge);
        // A way out and straight back, as along an overshoot or a loose line, encloses nothing.
        if (!kept.empty() && kept.back() == half.reversed())
            kept.pop_back();
        else
            kept.push_back(half);
        half = next(half);
        if (half == start)
            break;
    }
    // The start may itself lie on a dead end, whose way out and way back then stand at the two
    // ends of the list. A, B, C and A reversed leave B and C.
    while (kept.size() >= 2 && kept.front() == kept.back().reversed()) {
        kept.pop_back();
        kept.erase(kept.begin());
    }
    loop.edges = std::move(kept);
    loop.contour = contourOf(loop.edges);
    loop.area = loop.contour.signedArea();
    loop.contour.getGeomExtens(loop.box);
    return Trace::Done;
}

// Turns the pieces of a walk into a closed contour, with the cuts that lie inside an unbroken run
// along one segment taken out again.
Contour2D Profile2DBoundary::Search::contourOf(const std::vector<HalfEdge>& edges)
{
    struct Piece {
        int edge;
        bool forward;
        double from;
        double to;
        OdGePoint2d start;
    };
    std::vector<Piece> pieces;
    for (const HalfEdge& half : edges) {
        const Cuts& cuts = cutsOf(half.edge);
        const Cut& first = cuts.cuts[half.piece];
        const Cut& second = cuts.cuts[half.piece + 1];
        // From and to follow the direction of the walk, so for a piece passed backwards from is
        // the larger.
        pieces.push_back(half.forward ? Piece{half.edge, true, first.param, second.param, first.point}
                                      : Piece{half.edge, false, second.param, first.param, second.point});
    }
    // Neighbouring pieces of one segment, run the same way, are one segment of the contour, but an arc never turns
    // by more than a half turn in one.
    auto joins = [&](const Piece& before, const Piece& after) {
        // The parameters can be compared exactly, as both come from the same stored cut.
        if (before.edge != after.edge || before.forward != after.forward || before.to != after.from)
            return false;
        return std::abs(segment(before.edge).sweep() * (after.to - before.from)) <= kPi;
    };
    std::size_t first = 0;
    // Looks for a piece that does not continue the one before it and starts the contour there.
    // Otherwise a run across the seam of the list would be split by a needless vertex.
    while (first < pieces.size() && pieces.size() > 1 &&
           joins(pieces[(first + pieces.size() - 1) % pieces.size()], pieces[first]))
        ++first;
    if (first == pieces.size())
        first = 0;
    std::rotate(pieces.begin(), pieces.begin() + first, pieces.end());
    Contour2D contour(true);
    for (std::size_t index = 0; index < pieces.size();) {
        Piece merged = pieces[index++];
        while (index < pieces.size() && joins(merged, pieces[index]))
            merged.to = pieces[index++].to;
        const Segment2D& along = segment(merged.edge);
        // The bulge is the tangent of a quarter of the turn. For an arc of half a turn passed
        // backwards from 1 to 0.5, that is tan(-pi/8), about -0.414; the sign follows the
        // direction of the walk.
        contour.appendVertex(merged.start, std::tan(along.sweep() * (merged.to - merged.from) / 4), along.metadata());
    }
    return contour;
}

bool Profile2DBoundary::Search::insideHole(const OdGePoint2d& point) const
{
    return std::any_of(m_holes.begin(), m_holes.end(), [&](const Loop& hole) {
        // The box is tested first, as it is much cheaper than the contour.
        return hole.box.contains(point, m_tol) && hole.contour.contains(point, nullptr, m_tol);
    });
}

// Gives the start of a walk around the outside of whatever owns this leftmost point, with the open
// space on the left. Empty when the piece there is hidden or no way leaves the cut.
std::optional<HalfEdge> Profile2DBoundary::Search::leftOfLowest(int edge, const OdGePoint2d& lowest)
{
    // The way that has the space to the west of the point on its left.
    const Segment2D& along = m_segments[edge];
    const Cuts& cuts = cutsOf(edge);
    const int at = nearestCut(cuts, along, lowest, m_tol);
    // At a cut several segments may meet, and only a look at all of them shows which one borders
    // the space to the west.
    if (at >= 0)
        return wayFrom(cuts.cuts[at].point, kPi);
    const double param = along.paramOf(lowest);
    const auto after = std::upper_bound(cuts.cuts.begin(), cuts.cuts.end(), param,
                                        [](double value, const Cut& cut) { return value < cut.param; });
    // With cuts at 0, 0.4 and 1, the parameter 0.6 finds the last cut, number 2, and so piece 1.
    // The clamp keeps a parameter at the very end on the last piece.
    const int piece = std::clamp(static_cast<int>(after - cuts.cuts.begin()) - 1, 0, cuts.pieces() - 1);
    if (cuts.hidden[piece])
        return std::nullopt;
    // Going up the piece has the west on its left, so a rising tangent means forwards.
    return HalfEdge{edge, piece, along.tangentAt(param).y > 0};
}

// Empty when nothing leaves the vertex.
std::optional<HalfEdge> Profile2DBoundary::Search::wayFrom(const OdGePoint2d& vertex, double towards)
{
    // The way out of the vertex that has the direction `towards` on its left is the first met turning clockwise.
    std::optional<HalfEdge> best;
    // Above any possible turn, so that the first candidate is always taken.
    double bestTurn = kTwoPi + 1;
    double bestCurvature = 0;
    for (const HalfEdge& candidate : leaving(vertex)) {
        const Departure departure = departureOf(candidate);
        double turn = OdGe::normalizeAngle(towards - departure.angle);
        if (turn > kTwoPi - 1e-9)
            turn = 0;
        const bool same = std::abs(turn - bestTurn) <= 1e-9;
        // Of two ways in the same direction, the one bending further to the left is met first when
        // turning clockwise.
        if ((!same && turn < bestTurn) || (same && departure.curvature > bestCurvature)) {
            bestTurn = turn;
            bestCurvature = departure.curvature;
            best = candidate;
        }
    }
    return best;
}

// Adds to m_holes the outlines of separate groups of segments inside the outer loop. A walk that
// fails is passed over, and only cancelling ends the search early.
Result Profile2DBoundary::Search::findIslands(const Loop& outer)
{
    struct Candidate {
        OdGePoint2d lowest;
        int edge;
    };
    std::vector<Candidate> candidates;
    // Segments already walked belong to the outer loop or to a known island.
    for (const int edge : m_index.find(outer.box))
        if (!m_traced.contains(edge))
            candidates.push_back({leftmostPoint(m_segments[edge]), edge});
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return lexicallyBefore(a.lowest, b.lowest); });
    // Taken from the left, the first piece of an island that is met lies on its outline.
    for (const Candidate& candidate : candidates) {
        if (m_cancelled)
            return erCancelled;
        // Asked again, because the walk around an earlier candidate may have passed this segment
        // since the list was made.
        if (m_traced.contains(candidate.edge))
            continue;
        bool onOuter = false;
        // What lies inside a known island is not an island of this region. The order from the left
        // matters here: an enclosing island is walked before the things within it.
        if (!outer.contour.contains(candidate.lowest, &onOuter, m_tol) || onOuter || insideHole(candidate.lowest))
            continue;
        const auto start = leftOfLowest(candidate.edge, candidate.lowest);
        if (!start)
            continue;
        Loop island;
        const Trace traced = trace(*start, island);
        if (traced == Trace::Cancelled)
            return erCancelled;
        // Seen from outside, an island has a negative area. A loose line comes to zero and is
        // dropped.
        if (traced == Trace::Done && island.area < 0)
            m_holes.push_back(std::move(island));
    }
    return erOk;
}

// Sends a ray from the point and takes its hits from near to far, walking from each with the side
// towards the point on the left. Islands met on the way are set aside, and the first loop of
// positive area is the region. The result is changed only on success.
Result Profile2DBoundary::Search::findAround(const OdGePoint2d& point, bool ignoreIslands, Profile2D& result)
{
    if (m_segments.empty())
        return erOpenArea;
    if (m_isCancelled && m_isCancelled())
        return erCancelled;
    // Long enough to leave the box of all segments from any point in any direction.
    const double reach = m_extents.diagonal().length() + point.distanceTo(m_extents.center()) + 1;
    // A ray that grazes a piece or meets it where it is cut tells nothing; another direction will do.
    static constexpr double kDirections[] = {0, 0.7853981, 1.9634954, 3.5342917, 4.7123890, 0.3217506, 2.6779450};
    for (const double angle : kDirections) {
        const OdGeVector2d direction = OdGeVector2d::polar(angle);
        const Segment2D ray(point, point + direction * reach);
        struct Hit {
            double distance;
            int edge;
            OdGePoint2d point;
        };
        std::vector<Hit> hits;
        bool degenerate = false;
        for (const int edge : m_index.find(ray.extents())) {
            const SegmentMeeting meeting = intersect(ray, m_segments[edge], m_tol);
            // A ray that runs along a segment gives no clear crossing, so the next direction is
            // tried.
            degenerate = degenerate || meeting.overlap;
            for (const OdGePoint2d& at : meeting.points) {
                const double distance = (at - point).dotProduct(direction);
                // The point lies on a segment itself, so there is no one region around it.
                if (distance <= m_tol)
                    return erFail;
                hits.push_back({distance, edge, at});
            }
        }
        if (degenerate)
            continue;
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
        for (const Hit& hit : hits) {
            // These hits belong to a walk already made or lie inside an island, so they cannot
            // lead to the outline of the region.
            if (m_traced.contains(hit.edge) || insideHole(hit.point))
                continue;
            const Segment2D& along = m_segments[hit.edge];
            const Cuts& cuts = cutsOf(hit.edge);
            const double param = along.paramOf(hit.point);
            const OdGeVector2d tangent = along.tangentAt(param);
            std::optional<HalfEdge> start;
            if (const int at = nearestCut(cuts, along, hit.point, m_tol); at >= 0) {
                // Through a vertex: the region is the one between the ways out on either side of the ray.
                start = wayFrom(cuts.cuts[at].point, (-direction).angle());
                if (!start)
                    continue;
            } else if (std::abs(tangent.crossProduct(direction)) < 1e-6) {
                degenerate = true;
                break;
            } else {
                const auto after = std::upper_bound(cuts.cuts.begin(), cuts.cuts.end(), param,
                                                    [](double value, const Cut& cut) { return value < cut.param; });
                const int piece = std::clamp(static_cast<int>(after - cuts.cuts.begin()) - 1, 0, cuts.pieces() - 1);
                if (cuts.hidden[piece])
                    continue;
                // The point must be on the left. A ray going east meets a segment running north:
                // the cross product of (0, 1) and (-1, 0) is 1, so the walk goes forwards and has
                // the west on its left.
                start = HalfEdge{hit.edge, piece, tangent.crossProduct(-direction) > 0};
            }
            if (m_traced.contains(start->edge))
                continue;
            Loop loop;
            switch (trace(*start, loop)) {
            case Trace::Cancelled:
                return erCancelled;
            case Trace::Failed:
                return erFail;
            case Trace::Done:
                break;
            }
            // The ray met an island from outside. It is kept as a hole, and the region is sought
            // further along the ray.
            if (loop.area < 0) {
                m_holes.push_back(std::move(loop));
                continue;
            }
            // Only loose lines, which enclose nothing.
            if (loop.edges.empty())
                continue;
            // A loop that does not go around the point cannot be its region.
            if (loop.contour.windingNumber(point) == 0)
                return erFail;
            if (!ignoreIslands) {
                if (const Result islands = findIslands(loop); !isSuccess(islands))
                    return islands;
            }
            result.clear();
            result.push_back(loop.contour);
            if (!ignoreIslands)
                for (const Loop& hole : m_holes)
                    if (loop.contour.contains(hole.contour.getPointAt(0), nullptr, m_tol))
                        result.push_back(hole.contour);
            return erOk;
        }
        // Every hit was judged and none led to a closed loop, so another direction is not tried.
        // Only an unclear ray goes on to the next one, and when all of them were unclear the
        // answer is a failure.
        if (!degenerate)
            return m_cancelled ? erCancelled : erOpenArea;
    }
    return erFail;
}

// Walks around the outside, beginning at the leftmost point of all segments, which is certain to
// border the open space. Only the connected group that holds this point is outlined; groups lying
// apart from it do not appear in the result.
Result Profile2DBoundary::Search::findOutline(Profile2D& result)
{
    if (m_segments.empty())
        return erEmpty;
    int lowest = 0;
    for (int edge = 1; edge < static_cast<int>(m_segments.size()); ++edge)
        if (lexicallyBefore(leftmostPoint(m_segments[edge]), leftmostPoint(m_segments[lowest])))
            lowest = edge;
    const auto start = leftOfLowest(lowest, leftmostPoint(m_segments[lowest]));
    if (!start)
        return erFail;
    Loop outline;
    if (trace(*start, outline) != Trace::Done)
        return erFail;
    // An outside walk around a closed shape has a negative area. Anything else means that the
    // lines enclose nothing.
    if (outline.edges.empty() || outline.area >= 0)
        return erOpenArea;
    result.clear();
    // The walk kept the outside on its left, so the contour is turned round to have the inside
    // there, as findAround gives it.
    result.push_back(outline.contour.reverse());
    return erOk;
}

// The builder

Profile2DBoundary::Profile2DBoundary(const OdGeTol& tol)
    : m_tol(tol), m_index(std::make_unique<OdGiSpatialIndex>([this](int segment) { return m_boxes[segment]; }))
{}

Profile2DBoundary::~Profile2DBoundary() = default;

void Profile2DBoundary::addGeometry(const Segment2D& segment)
{
    // Pieces no longer than the tolerance are dropped here, so later steps can count on two
    // distinct ends.
    if (segment.startPt().distanceTo(segment.endPt()) <= m_tol.equalPoint())
        return;
    // The box must be stored before the insertion, because the index asks for it by number through
    // the callback given in the constructor. Boxes and segments share their numbering and have to
    // grow together.
    m_boxes.push_back(segment.extents());
    m_segments.push_back(segment);
    m_index->insert(static_cast<int>(m_segments.size()) - 1);
    m_extents.addExt(m_boxes.back());
}

void Profile2DBoundary::addGeometry(const Contour2D& contour)
{
    for (unsigned index = 0; index < contour.numSegments(); ++index)
        addGeometry(contour.segmentAt(index));
}

void Profile2DBoundary::addGeometry(const Profile2D& profile)
{
    for (const Contour2D& contour : profile)
        addGeometry(contour);
}

Result Profile2DBoundary::getBoundary(const OdGePoint2d& point, double gapTolerance, bool ignoreIslands,
                                      Profile2D& result, bool first, bool second) const
{
    return getBoundaryAbortable(point, gapTolerance, ignoreIslands, result, first, second, {});
}

Result Profile2DBoundary::getBoundaryAbortable(const OdGePoint2d& point, double gapTolerance, bool ignoreIslands,
                                               Profile2D& result, bool, bool, std::function<bool()> isCancelled) const
{
    // A new search for each question, so geometry added since the last one is taken into account.
    Search search(*this, gapTolerance, std::move(isCancelled));
    return search.findAround(point, ignoreIslands, result);
}

Result Profile2DBoundary::getOuterBoundary(Profile2D& result) const
{
    // Without a gap no bridges are made: an outline has to be closed by the segments themselves.
    Search search(*this, 0, {});
    return search.findOutline(result);
}

} // namespace AECGe
