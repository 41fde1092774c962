/*
 * Finds where outlines cross, which of their points is closest, and where a curve can be snapped
 * to, working on curves alone and not on kinds of entity. For crossings and the closest point,
 * edges first become reaches, each a curve with the range of parameters that counts, so extension
 * is settled once for lines, arcs and splines. Crossings are looked up through a box tree, then
 * filtered by range and sorted along the first outline. The closest point and most snap points are
 * found as parameters and evaluated on the curve at the end.
 */
#include "sdk/database/edges/OdDbEdges.h"

#include "sdk/geometry/OdGeBoxTree.h"
#include "sdk/geometry/OdGeConic3d.h"
#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGeRounding.h"

namespace OdDbEdges {
namespace {

constexpr double kUnbounded = OdGeInterval::kUnbounded;

/// Two edges find the point at which they join independently, each to within the tolerance.
double jointTolerance(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol)
{
    // Two ends that are each off by the tolerance lie at most twice that apart, so four times
    // covers the pair with room to spare.
    return 4 * OdGe::toleranceAt(tol, point);
}

/// A curve and how far it counts, which for a prolonged one is beyond its own interval.
struct Reach {
    std::shared_ptr<const OdGeCurve3d> curve;
    bool prolonged = false;
    OdGeInterval range;

    // The default box of a prolonged curve is not a valid one; intersections tests for that before
    // it takes a corner.
    OdGeExtents3d box() const { return prolonged ? OdGeExtents3d() : curve->getGeomExtents(); }
    bool includes(double param, const OdGePoint3d& point, const OdGeTol& tol) const
    {
        // A parameter outside the range still counts when the range's nearest end lies close
        // enough to the point. With a range of 0 to 10 on a line of unit speed and a joint
        // tolerance of 0.001, 10.0005 is clamped to 10, lies 0.0005 off and counts; 10.5 does not.
        return range.contains(param) ||
               curve->evalPoint(range.clamp(param)).isEqualTo(point, jointTolerance(point, tol));
    }
};

Reach tangentAt(const OdGeCurve3d& curve, double param, const OdGeInterval& range)
{
    // The line has its parameter 0 at the point of contact, so the sign of the range picks the
    // side on which it counts.
    return {std::make_shared<OdGeLine3d>(curve.evalPoint(param), curve.tangentAt(param)), true, range};
}

/// A straight edge runs on, an arc closes, and a spline leaves along its tangent.
void appendProlonged(const OdDbEntity::Edge& edge, std::vector<Reach>& reaches)
{
    const OdGeInterval own = edge.curve->interval();
    if (edge.curve->type() == OdGe::kNurbCurve3d) {
        // A spline gives up to three reaches, pushed from its start to its end, because
        // intersections relies on the order of the reaches for the order of its points.
        if (edge.extendsAtStart)
            reaches.push_back(tangentAt(*edge.curve, own.lowerBound(), {-kUnbounded, 0}));
        reaches.push_back({edge.curve, false, {}});
        if (edge.extendsAtEnd)
            reaches.push_back(tangentAt(*edge.curve, own.upperBound(), {0, kUnbounded}));
    } else if (dynamic_cast<const OdGeConic3d*>(edge.curve.get())) {
        // One extending end is enough to make the whole ellipse or circle count.
        reaches.push_back({edge.curve, true, {}});
    } else {
        // Only an end that extends is freed: a segment over 0 to 1 that extends at its end alone
        // counts from 0 onwards.
        const double from = edge.extendsAtStart ? -kUnbounded : own.lowerBound();
        reaches.push_back({edge.curve, true, {from, edge.extendsAtEnd ? kUnbounded : own.upperBound()}});
    }
}

std::vector<Reach> reachesOf(Edges edges, bool extend)
{
    std::vector<Reach> reaches;
    reaches.reserve(edges.size());
    for (const OdDbEntity::Edge& edge : edges) {
        if (extend && (edge.extendsAtStart || edge.extendsAtEnd))
            appendProlonged(edge, reaches);
        else
            reaches.push_back({edge.curve, false, {}});
    }
    return reaches;
}

void appendCrossings(const Reach& first, const Reach& second, const OdGeTol& tol,
                     std::vector<OdGeIntersection3d>& crossings)
{
    const int extend = (first.prolonged ? OdGe::kExtendThis : 0) | (second.prolonged ? OdGe::kExtendOther : 0);
    for (const OdGeIntersection3d& crossing : first.curve->intersectWith(*second.curve, OdGe::Extend(extend), tol)) {
        // Extension is asked for by curve, not by end, so crossings beyond an end that does not
        // extend are dropped here.
        if (first.includes(crossing.param, crossing.point, tol) &&
            second.includes(crossing.otherParam, crossing.point, tol))
            crossings.push_back(crossing);
    }
}

/// For a curve that is seen at a slant: the best of some samples, refined to where the distance stops falling.
double searchClosestParam(const OdGeCurve3d& curve, const OdGePoint3d& to, const OdGeVector3d& direction)
{
    constexpr int kSamplesPerSpan = 16;
    constexpr int kHalvings = 50;
    // The offset from the target without its part along the direction, so its length is the
    // distance as seen.
    const auto miss = [&](double param) { return (curve.evalPoint(param) - to).orthoProject(direction); };

    const OdGeDoubleArray breaks = curve.breakParams();
    double best = breaks.first();
    double bestMiss = kUnbounded;
    for (int span = 0; span + 1 < breaks.size(); ++span) {
        const double step = (breaks[span + 1] - breaks[span]) / kSamplesPerSpan;
        for (int sample = 0; sample < kSamplesPerSpan; ++sample) {
            double from = breaks[span] + sample * step;
            double until = from + step;
            // The sign of the slope of the squared distance; it is negative while the distance
            // shrinks as the parameter grows.
            const auto falls = [&](double param) { return miss(param).dotProduct(curve.evaluate(param).first) < 0; };
            // A step that begins falling and ends otherwise holds a minimum, and halving keeps it
            // between the two ends. With breaks at 0 and 8 the step is 0.5; a minimum at 3.2 is
            // caught between 3 and 3.5, and the first middle, 3.25, becomes the new upper end.
            if (falls(from) && !falls(until)) {
                for (int halving = 0; halving < kHalvings; ++halving) {
                    const double middle = (from + until) / 2;
                    (falls(middle) ? from : until) = middle;
                }
            }
            // Both ends are weighed even where no minimum was caught, so the ends of the curve and
            // its breaks count as well.
            for (const double param : {from, until}) {
                if (const double distance = miss(param).lengthSqrd(); distance < bestMiss) {
                    bestMiss = distance;
                    best = param;
                }
            }
        }
    }
    return best;
}

double closestParam(const Reach& reach, const OdGePoint3d& to, const OdGeVector3d& direction)
{
    const OdGeCurve3d& curve = *reach.curve;
    if (direction.isZeroLength())
        return reach.range.clamp(curve.closestParamTo(to, reach.prolonged));

    if (dynamic_cast<const OdGeLinearEnt3d*>(&curve)) {
        const OdGeCurvePoint origin = curve.evaluate(0);
        // A line seen end on looks like one point, and the division below would be by zero.
        if (origin.first.isZeroLength() || origin.first.isParallelTo(direction))
            return closestParam(reach, to, {});
        const OdGeVector3d step = origin.first.orthoProject(direction);
        // For a line from the origin along (3, 0, 4), seen along z, the step is (3, 0, 0); a
        // target at (6, 0, 5) gives 18 / 9 = 2.
        const double param = (to - origin.point).dotProduct(step) / step.lengthSqrd();
        return (reach.prolonged ? reach.range : curve.interval()).clamp(param);
    }

    // Seen square on, all points of the curve have the same depth, so the closest in space is also
    // the closest in view.
    if (const auto plane = curve.plane(); plane && plane->normal().isParallelTo(direction))
        return closestParam(reach, to, {});
    if (const auto* conic = dynamic_cast<const OdGeConic3d*>(&curve); conic && reach.prolonged) {
        // The curve is shared and constant, so a copy is opened to the full turn; a search of the
        // arc itself would miss the part that closes it.
        const OdGeCurve3dPtr whole = conic->copy();
        static_cast<OdGeConic3d&>(*whole).setAngles(0, kTwoPi);
        return searchClosestParam(*whole, to, direction);
    }
    return searchClosestParam(curve, to, direction);
}

OdGeDoubleArray endParams(const OdGeCurve3d& curve)
{
    OdGeDoubleArray params;
    // A full circle or ellipse has no ends, whereas other closed curves still give theirs.
    if (dynamic_cast<const OdGeConic3d*>(&curve) && curve.isClosed())
        return params;
    for (const double param : {curve.interval().lowerBound(), curve.interval().upperBound()}) {
        if (std::isfinite(param))
            params.append(param);
    }
    return params;
}

OdGeDoubleArray middleParams(const OdGeCurve3d& curve)
{
    if (!curve.interval().isBounded() || curve.isClosed())
        return {};
    // Half the length, not half the interval: on a spline or an ellipse the two differ.
    const auto middle = curve.paramAtLength(curve.interval().lowerBound(), curve.length() / 2);
    return middle ? OdGeDoubleArray{*middle} : OdGeDoubleArray();
}

/// The ends of an ellipse's axes, and the points of a circle that lie along the axes of its plane.
OdGeDoubleArray quadrantParams(const OdGeConic3d& conic)
{
    double first = 0;
    // A circle's parameter 0 may lie anywhere, so the angle from there to the plane's axis is
    // measured first. If the axis is 30 degrees further on, the quadrants are at 30, 120, 210 and
    // 300 degrees.
    if (conic.type() == OdGe::kCircArc3d)
        first = (conic.evalPoint(0) - conic.center()).angleTo(conic.normal().perpVector(), conic.normal());

    OdGeDoubleArray params;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const double param = conic.paramOfAngle(first + quadrant * kHalfPi);
        if (conic.interval().contains(param))
            params.append(param);
    }
    return params;
}

OdGeDoubleArray snapParams(const OdGeCurve3d& curve, OdDb::OsnapMode mode, const OdGePoint3d& lastPoint)
{
    switch (mode) {
    case OdDb::kOsModeEnd:
        return endParams(curve);
    case OdDb::kOsModeMid:
        return middleParams(curve);
    case OdDb::kOsModeQuad: {
        const auto* conic = dynamic_cast<const OdGeConic3d*>(&curve);
        return conic ? quadrantParams(*conic) : OdGeDoubleArray();
    }
    case OdDb::kOsModePerp:
        // The foot of a perpendicular may lie on a straight edge's extension.
        if (dynamic_cast<const OdGeLinearEnt3d*>(&curve))
            return {curve.closestParamTo(lastPoint, true)};
        return curve.perpendicularParams(lastPoint);
    case OdDb::kOsModeTan:
        return curve.tangentParams(lastPoint);
    // The centre mode ends up here too: a centre is not on the curve and has no parameter, so
    // snapPoints adds it itself.
    default:
        return {};
    }
}

} // namespace

OdGePoint3dArray intersections(Edges first, Edges second, OdDb::Intersect mode, const OdGeTol& tol)
{
    const std::vector<Reach> others = reachesOf(second, mode & OdDb::kExtendArg);
    std::vector<OdGeExtents3d> boxes(others.size());
    std::ranges::transform(others, boxes.begin(), &Reach::box);
    const OdGeBoxTree tree(boxes);

    OdGePoint3dArray points;
    std::vector<OdGeIntersection3d> crossings;
    for (const Reach& reach : reachesOf(first, mode & OdDb::kExtendThis)) {
        const OdGeExtents3d box = reach.box();
        const double margin = jointTolerance(box.isValidExtents() ? box.maxPoint() : OdGePoint3d::kOrigin, tol);
        crossings.clear();
        tree.forEachNear(box, margin, [&](int other) { appendCrossings(reach, others[other], tol, crossings); });
        // The tree yields candidates in an order of its own, so the crossings are put in order
        // along this edge.
        std::ranges::stable_sort(crossings, {}, &OdGeIntersection3d::param);

        for (const OdGeIntersection3d& crossing : crossings) {
            const OdGeTol tolerance = jointTolerance(crossing.point, tol);
            // After sorting, a joint found twice is next to its double, or at the two ends of the
            // list when the outline is closed. A square cut at its starting corner is hit on its
            // first and its last edge, and gives that point once.
            if (points.empty() || !(crossing.point.isEqualTo(points.last(), tolerance) ||
                                    crossing.point.isEqualTo(points.first(), tolerance)))
                points.append(crossing.point);
        }
    }
    return points;
}

std::optional<OdGePoint3d> closestPoint(Edges edges, const OdGePoint3d& to, const OdGeVector3d& direction, bool extend)
{
    const OdGeVector3d sight = direction.normal();
    std::optional<OdGePoint3d> closest;
    double least = kUnbounded;
    for (const Reach& reach : reachesOf(edges, extend)) {
        const OdGePoint3d point = reach.curve->evalPoint(closestParam(reach, to, sight));
        // With a direction of no length nothing is taken off, and this is the plain distance.
        const double distance = (point - to - sight * sight.dotProduct(point - to)).lengthSqrd();
        // On a tie the earlier edge wins.
        if (distance < least) {
            least = distance;
            closest = point;
        }
    }
    return closest;
}

OdGePoint3dArray snapPoints(const OdGeCurve3d& curve, OdDb::OsnapMode mode, const OdGePoint3d& lastPoint)
{
    OdGePoint3dArray points;
    if (const auto* conic = dynamic_cast<const OdGeConic3d*>(&curve); conic && mode == OdDb::kOsModeCen)
        points.append(conic->center());
    for (const double param : snapParams(curve, mode, lastPoint))
        points.append(curve.evalPoint(param));
    return points;
}

std::vector<OdDbEntity::Edge> through(std::span<const OdGePoint3d> points, bool closed)
{
    std::vector<OdDbEntity::Edge> edges;
    // An open run has one edge fewer than points. The one is added on the left because the size is
    // unsigned: with no points, subtracting it would wrap round.
    for (std::size_t index = 0; index + (closed ? 0 : 1) < points.size(); ++index) {
        const OdGePoint3d& next = points[(index + 1) % points.size()];
        // The marker counts places among the points, so leaving out an edge shifts none of the
        // others: points A, A, B give a single edge, marked 2.
        if (!points[index].isEqualTo(next))
            edges.push_back({std::make_shared<OdGeLineSeg3d>(points[index], next), OdGsMarker(index + 1)});
    }
    return edges;
}

} // namespace OdDbEdges
