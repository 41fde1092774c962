/*
 * Computes the parallels of a bulge chain at a given distance and returns them as chains of their
 * own. offset() hands over to an Offsetter, which passes a list of pieces from rawParallel()
 * through clearPieces() to linked(). Pieces share their carrier curves and remember the segment
 * they came from, which is how the widths find their way into the new vertices. Whether the
 * chain's ends meet, kept in m_loop, decides how corners, cuts and leftover runs are treated.
 */
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/geometry/OdGeBoxTree.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGeRounding.h"

// Each segment is moved sideways and joined to its neighbours. The result is cut wherever it crosses itself, the
// pieces that lie too near the chain are dropped, and the rest are linked up again.

namespace {

constexpr OdGeVector3d kUp = OdGeVector3d::kZAxis;

// As fractions of the distance.
constexpr double kNegligibleGap = 1e-4;
// The parallel lies at just the distance itself, so rounding alone could make its own pieces seem
// too near.
constexpr double kClearanceSlack = 1e-7;
// Two lines that nearly turn back meet far away: at a turn of t their mitre reaches distance /
// cos(t / 2), which passes this limit at about 179.9 degrees. The corner then gets an arc.
constexpr double kLongestMitre = 1000;

/// A stretch of a line or circle that belongs to the parallel. It is empty unless `from` is below `to`.
struct Piece {
    // Shared, since cutting makes several pieces of one carrier. rejoined() tells by the pointer
    // that two belong together.
    std::shared_ptr<const OdGeCurve3d> carrier;
    double from = 0;
    double to = 0;
    int source = 0; ///< The segment whose widths it gets.

    const OdGeCircArc3d* circle() const { return dynamic_cast<const OdGeCircArc3d*>(carrier.get()); }
    OdGePoint3d start() const { return carrier->evalPoint(from); }
    OdGePoint3d end() const { return carrier->evalPoint(to); }
    double length() const { return carrier ? carrier->lengthBetween(from, to) : 0; }
    // A quarter circle gives tan(90° / 4), about 0.414, negative when the circle's normal points
    // down and it so runs clockwise.
    double bulge() const { return circle() ? std::copysign(std::tan((to - from) / 4), circle()->normal().z) : 0; }

    OdGeCurve3dPtr curve() const
    {
        if (!circle())
            return std::make_unique<OdGeLineSeg3d>(start(), end());
        auto arc = std::make_unique<OdGeCircArc3d>(*circle());
        arc->setAngles(from, to);
        return arc;
    }
};

Piece wholeOf(std::shared_ptr<const OdGeCurve3d> curve, int source)
{
    const OdGeInterval range = curve->interval();
    return {std::move(curve), range.lowerBound(), range.upperBound(), source};
}

// The boxes are in the order of the curves, so a number that the tree reports is also the curve's
// index.
OdGeBoxTree treeOf(const std::vector<OdGeCurve3dPtr>& curves)
{
    std::vector<OdGeExtents3d> boxes;
    for (const OdGeCurve3dPtr& curve : curves)
        boxes.push_back(curve->getGeomExtents());
    return OdGeBoxTree(boxes);
}

OdGeBoxTree treeOfStarts(const std::vector<Piece>& pieces)
{
    std::vector<OdGeExtents3d> boxes;
    for (const Piece& piece : pieces)
        boxes.emplace_back(piece.start(), piece.start());
    return OdGeBoxTree(boxes);
}

/// Without the cuts at which nothing was dropped.
std::vector<Piece> rejoined(const std::vector<Piece>& run)
{
    std::vector<Piece> whole;
    for (const Piece& piece : run) {
        // Parts 0 to 0.4 and 0.4 to 1 of one carrier become 0 to 1. A run that comes back to an
        // earlier part of the same carrier starts a new piece, as its `to` is no larger.
        if (!whole.empty() && whole.back().carrier == piece.carrier && whole.back().to < piece.to)
            whole.back().to = piece.to;
        else
            whole.push_back(piece);
    }
    return whole;
}

class Offsetter {
public:
    Offsetter(const OdDbBulgeChain& chain, double distance);
    std::vector<OdDbBulgeChain> parallels() const { return linked(clearPieces(rawParallel(m_distance))); }

private:
    Piece moved(int segment, double distance) const;
    std::vector<Piece> rawParallel(double distance) const;
    std::optional<Piece> join(int before, int after, double distance, std::vector<Piece>& pieces) const;
    bool mitre(Piece& before, Piece& after, const OdGePoint3d& corner) const;
    std::vector<OdGeCurve3dPtr> cutters(const std::vector<Piece>& raw) const;
    std::vector<Piece> clearPieces(const std::vector<Piece>& raw) const;
    std::vector<OdDbBulgeChain> linked(const std::vector<Piece>& pieces) const;
    OdDbBulgeChain chainOf(const std::vector<Piece>& run, bool closed) const;

    // A reference, so the chain has to outlive the Offsetter.
    const OdDbBulgeChain& m_chain;
    double m_distance;
    // The unit for judging whether ends meet: linked() allows two or four times as much.
    double m_gap;
    std::vector<OdGeCurve3dPtr> m_segments;
    // Goes in step with m_segments and gives the index in the chain, which differs once a segment
    // of no length has been skipped.
    std::vector<int> m_sources;
    bool m_loop = false;
};

Offsetter::Offsetter(const OdDbBulgeChain& chain, double distance)
    : m_chain(chain), m_distance(distance), m_gap(kNegligibleGap * std::abs(distance))
{
    for (int index = 0; index < chain.numSegments(); ++index) {
        // A segment of no length has no direction to move it by or to measure a turn from.
        if (chain.vertices()[index].point.isEqualTo(chain.endOf(index)))
            continue;
        m_segments.push_back(chain.segment(index));
        m_sources.push_back(index);
    }
    if (m_segments.empty())
        return;
    const OdGePoint3d start = m_segments.front()->startPoint();
    m_gap = std::max(m_gap, OdGe::toleranceAt(OdGeContext::gTol, start));
    // An open chain that ends where it starts gets a corner there as well. chainOf() still returns
    // its parallel as an open chain.
    m_loop = chain.isClosed() || chain.vertices().first().point.isEqualTo(chain.vertices().last().point);
}

/// Without a carrier when an arc shrinks to nothing.
Piece Offsetter::moved(int segment, double distance) const
{
    std::vector<OdGeCurve3dPtr> parallel = m_segments[segment]->offset(distance, kUp);
    return parallel.empty() ? Piece() : wholeOf(std::move(parallel.front()), m_sources[segment]);
}

/// Prolongs two pieces until they meet, if they do so near their corner.
bool Offsetter::mitre(Piece& before, Piece& after, const OdGePoint3d& corner) const
{
    std::optional<OdGeIntersection3d> best;
    for (OdGeIntersection3d meeting : before.carrier->intersectWith(*after.carrier, OdGe::kExtendBoth)) {
        // Angles repeat after a full turn, so the meeting is taken where it lies closest to the
        // end being prolonged: with before.to at 6, an angle of 0.2 becomes about 6.48 and counts
        // as beyond it.
        if (before.circle())
            meeting.param = before.to + std::remainder(meeting.param - before.to, kTwoPi);
        if (after.circle())
            meeting.otherParam = after.from + std::remainder(meeting.otherParam - after.from, kTwoPi);
        const double reach = meeting.point.distanceTo(corner);
        // Pieces may only grow here, and of several meetings the one nearest the corner wins.
        if (meeting.param >= before.to && meeting.otherParam <= after.from &&
            reach < (best ? best->point.distanceTo(corner) : kLongestMitre * std::abs(m_distance)))
            best = meeting;
    }
    // An arc prolonged to a full turn would run over itself.
    if (!best || (before.circle() && best->param - before.from >= kTwoPi) ||
        (after.circle() && after.to - best->otherParam >= kTwoPi))
        return false;
    before.to = best->param;
    after.from = best->otherParam;
    return true;
}

/// Fits two neighbours to each other, and returns the arc round their corner if they cannot meet by themselves.
std::optional<Piece> Offsetter::join(int before, int after, double distance, std::vector<Piece>& pieces) const
{
    const OdGePoint3d corner = m_segments[after]->startPoint();
    const OdGeVector3d incoming = m_segments[before]->tangentAt(m_segments[before]->interval().upperBound());
    const OdGeVector3d outgoing = m_segments[after]->tangentAt(m_segments[after]->interval().lowerBound());
    const double turn = incoming.angleTo(outgoing);
    // So small a turn parts the moved ends by no more than the same fraction of the distance,
    // which m_gap covers when they are linked.
    if (turn < kNegligibleGap)
        return std::nullopt;

    Piece& first = pieces[before];
    Piece& second = pieces[after];
    const bool both = first.carrier && second.carrier;
    // With a positive distance the parallel is on the right, so a right turn, whose cross product
    // is negative, makes the corner an inner one. A segment that doubles back is treated as an
    // outer corner whatever the sign.
    const bool inner = incoming.crossProduct(outgoing).z * distance < 0 && turn < kPi - kNegligibleGap;
    if (inner) {
        const auto crossings = both ? first.carrier->intersectWith(*second.carrier) : std::vector<OdGeIntersection3d>();
        if (!crossings.empty()) {
            first.to = crossings.back().param;
            second.from = crossings.back().otherParam;
        }
        // Two pieces that do not cross stay as they are, and clearPieces() drops what lies too
        // near.
        return std::nullopt;
    }
    if (both && mitre(first, second, corner))
        return std::nullopt;
    // The arc starts beside the incoming end and sweeps the turn: travelling along x with distance
    // 1, it starts at (0, -1) from the corner, and a left turn of 90 degrees takes it to (1, 0).
    return wholeOf(std::make_shared<OdGeCircArc3d>(corner, distance > 0 ? kUp : -kUp,
                                                   incoming.crossProduct(kUp * distance), std::abs(distance), 0, turn),
                   m_sources[after]);
}

std::vector<Piece> Offsetter::rawParallel(double distance) const
{
    const int count = static_cast<int>(m_segments.size());
    std::vector<Piece> pieces;
    // The pieces have to exist before the first join, because a join alters both neighbours and
    // the last one of a loop reaches back to piece 0.
    for (int index = 0; index < count; ++index)
        pieces.push_back(moved(index, distance));
    std::vector<std::optional<Piece>> corners(count);
    for (int index = 0; index < count - (m_loop ? 0 : 1); ++index)
        corners[index] = join(index, (index + 1) % count, distance, pieces);

    std::vector<Piece> raw;
    for (int index = 0; index < count; ++index) {
        // Trimming can use up a piece. A corner arc follows the piece before its corner, so the
        // list stays in travelling order, by which linked() chooses between candidates.
        if (pieces[index].length() > OdGeContext::gTol.equalPoint())
            raw.push_back(pieces[index]);
        if (corners[index])
            raw.push_back(*corners[index]);
    }
    return raw;
}

/// All that bounds the zone round the chain, beginning with the raw parallel itself.
std::vector<OdGeCurve3dPtr> Offsetter::cutters(const std::vector<Piece>& raw) const
{
    std::vector<OdGeCurve3dPtr> curves;
    // clearPieces() takes curves[i] as the curve of raw[i], so these come first and none may be
    // left out.
    for (const Piece& piece : raw)
        curves.push_back(piece.curve());
    if (m_loop || raw.empty())
        return curves;
    // The parallel of an open chain can also run into the one on its other side, and has to be cut
    // there too.
    for (const Piece& piece : rawParallel(-m_distance))
        curves.push_back(piece.curve());
    for (const OdGePoint3d& end : {m_segments.front()->startPoint(), m_segments.back()->endPoint()})
        curves.push_back(std::make_unique<OdGeCircArc3d>(end, kUp, m_distance));
    return curves;
}

std::vector<Piece> Offsetter::clearPieces(const std::vector<Piece>& raw) const
{
    const OdGeBoxTree segments = treeOf(m_segments);
    // The tree only narrows the search to segments whose boxes are near; the true distance
    // decides.
    const auto isClear = [&](const OdGePoint3d& point) {
        const double clearance =
            std::abs(m_distance) * (1 - kClearanceSlack) - OdGe::toleranceAt(OdGeContext::gTol, point);
        bool clear = true;
        segments.forEachNear({point, point}, clearance,
                             [&](int near) { clear = clear && m_segments[near]->distanceTo(point) >= clearance; });
        return clear;
    };

    const std::vector<OdGeCurve3dPtr> curves = cutters(raw);
    const OdGeBoxTree tree = treeOf(curves);
    std::vector<Piece> clear;
    for (int index = 0; index < std::ssize(raw); ++index) {
        const OdGeCurve3d& curve = *curves[index];
        // Cuts are fractions of the piece, because the curve's parameters need not be those of the
        // carrier. With a piece from 2 to 6, a crossing at 0.25 is a cut at 3.
        std::vector<double> cuts{0, 1};
        tree.forEachNear(curve.getGeomExtents(), m_gap, [&](int other) {
            if (other == index)
                return;
            for (const OdGeIntersection3d& crossing : curve.intersectWith(*curves[other]))
                cuts.push_back((crossing.param - curve.interval().lowerBound()) / curve.interval().length());
        });
        std::ranges::sort(cuts);

        const OdGeInterval range(raw[index].from, raw[index].to);
        for (std::size_t cut = 1; cut < cuts.size(); ++cut) {
            const Piece part{raw[index].carrier, range.eval(cuts[cut - 1]), range.eval(cuts[cut]), raw[index].source};
            // The cuts are made so that a part does not change sides on its way, and its ends and
            // middle can speak for the whole. Crossings at the very ends, or found twice, yield
            // parts of no length, which go here as well.
            if (part.length() <= OdGeContext::gTol.equalPoint() || !isClear(part.start()) || !isClear(part.end()) ||
                !isClear(part.carrier->evalPoint((part.from + part.to) / 2)))
                continue;
            clear.push_back(part);
        }
    }
    return clear;
}

std::vector<OdDbBulgeChain> Offsetter::linked(const std::vector<Piece>& pieces) const
{
    const OdGeBoxTree starts = treeOfStarts(pieces);
    std::vector<bool> used(pieces.size());
    const auto successor = [&](int index) {
        const OdGePoint3d end = pieces[index].end();
        int next = -1;
        starts.forEachNear({end, end}, 2 * m_gap, [&](int near) {
            // Several pieces may start at a crossing. The first one found stands, unless it lies
            // before this piece in the order and another lies after it.
            if (!used[near] && (next < 0 || (next < index && near > index)))
                next = near;
        });
        return next;
    };

    // Where sharp corners overlap, their tips are clear of the chain but lead nowhere.
    for (bool pruned = m_loop; std::exchange(pruned, false);) {
        // Going backwards lets a dead end of several pieces fall in one pass: once piece 4 is
        // gone, piece 3 finds no successor. Passes go on until one drops nothing. A full circle is
        // its own successor and stays.
        for (int index = static_cast<int>(pieces.size()) - 1; index >= 0; --index) {
            if (!used[index] && successor(index) < 0)
                pruned = used[index] = true;
        }
    }

    std::vector<OdDbBulgeChain> chains;
    for (int first = 0; first < std::ssize(pieces); ++first) {
        std::vector<Piece> run;
        double length = 0;
        for (int index = first; index >= 0 && !used[index]; index = successor(index)) {
            used[index] = true;
            run.push_back(pieces[index]);
            length += pieces[index].length();
        }
        // Slivers go, and so does the empty run that a used piece gives, which keeps run.back()
        // valid below.
        if (length <= 4 * m_gap)
            continue;
        const auto loop = std::ranges::find_if(
            run, [&](const Piece& piece) { return piece.start().isEqualTo(run.back().end(), 4 * m_gap); });
        // An open chain keeps the whole run. Of a loop only the closed part is kept, without the
        // pieces that lead into it, and a run that never closes is dropped.
        if (!m_loop)
            chains.push_back(chainOf(run, loop == run.begin()));
        else if (loop != run.end())
            chains.push_back(chainOf({loop, run.end()}, true));
    }

    // Where the two sides of a loop meet in its middle, they enclose nothing.
    std::erase_if(chains,
                  [&](const OdDbBulgeChain& chain) { return m_loop && std::abs(chain.signedArea()) <= m_gap * m_gap; });
    return chains;
}

OdDbBulgeChain Offsetter::chainOf(const std::vector<Piece>& run, bool closed) const
{
    OdDbBulgeChain::Vertices vertices;
    for (const Piece& piece : rejoined(run)) {
        const OdDbBulgeChain::Vertex& source = m_chain.vertices()[piece.source];
        vertices.append({piece.start().convert2d(), piece.bulge(), source.startWidth, source.endWidth});
    }
    // A source that merely ends where it started is open, so its parallel repeats the first point
    // instead of being flagged as closed. An open source whose run comes back to its start does
    // give a closed chain.
    if (closed && (m_chain.isClosed() || !m_loop))
        return {vertices, true};
    const OdGePoint2d end = closed ? vertices.first().point : run.back().end().convert2d();
    vertices.append({end, 0, vertices.last().endWidth, vertices.last().endWidth});
    return {vertices, false};
}

} // namespace

std::vector<OdDbBulgeChain> OdDbBulgeChain::offset(double distance) const
{
    // So short a move could not be told from the chain itself, which is returned as its own
    // parallel.
    if (std::abs(distance) <= OdGeContext::gTol.equalPoint())
        return {*this};
    return Offsetter(*this, distance).parallels();
}
