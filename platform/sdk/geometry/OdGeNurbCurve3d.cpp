/*
 * Stores, evaluates, trims, reverses and joins splines. Definitions pass through `set`, which
 * checks and completes copies before it touches the members, so a rejected definition leaves the
 * curve as it was. Evaluation finds the knot span of a parameter and works on the few control
 * points that shape it. Trimming and joining rest on clamped pieces, whose end control points lie
 * on the curve, and a joined result goes back through `set`.
 */
#include "sdk/geometry/OdGeNurbCurve3d.h"

#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeRounding.h"
#include "sdk/geometry/numerics/OdGeSplineNumerics.h"

#include <array>

#include <BSplCLib.hxx>

namespace {

// Beyond these, products and derivatives overflow.
constexpr double kHuge = 1e40;
// The smallest weight and parameter range that `set` accepts, and the floor for the divisor in
// `evaluate`.
constexpr double kTiny = 1 / kHuge;

bool isModerate(double value)
{
    // Also false for NaN and infinity.
    return std::abs(value) < kHuge;
}

// Five points of degree 3 give 0 0 0 0 1 2 2 2 2 when clamped, and -3 to 5 otherwise, nine knots
// either way. `count` must exceed `degree`, or the clamping range would be empty.
OdGeDoubleArray evenKnots(int count, int degree, bool clamped)
{
    OdGeDoubleArray knots;
    for (int i = -degree; i <= count; ++i)
        knots.append(clamped ? std::clamp(i, 0, count - degree) : i);
    return knots;
}

/// Continues the knots of one period by `degree` more on either side.
OdGeDoubleArray repeatedKnots(const OdGeDoubleArray& period, int degree)
{
    const int spans = period.size() - 1;
    OdGeDoubleArray knots;
    for (int i = -degree; i <= spans + degree; ++i) {
        // Rounds down rather than towards zero, so the index stays within the period for negative
        // `i`. With the period 0 1 3 and degree 2 the result is -3 -2 0 1 3 4 6.
        const int turn = int(std::floor(double(i) / spans));
        knots.append(period[i - turn * spans] + turn * (period.last() - period.first()));
    }
    return knots;
}

template <class T>
void wrapRound(OdArray<T>& items, int count)
{
    // An empty array stays empty, so a spline without weights remains so. A count beyond the
    // original size goes on with the copies: A B wrapped by 3 becomes A B A B A.
    for (int i = 0; i < count && !items.empty(); ++i)
        items.append(items[i]);
}

/// Makes knots equal that differ only by rounding, and tells whether they ascend.
bool tidyKnots(OdGeDoubleArray& knots, double tolerance, double range)
{
    for (int i = 1; i < knots.size(); ++i) {
        const double step = knots[i] - knots[i - 1];
        if (step < -tolerance)
            return false;
        // Small steps back that passed the test above are levelled here too. Each knot is compared
        // with its already levelled neighbour. Later code can then compare knots exactly.
        if (step <= std::max(1e-12 * range, OdGe::kRoundingError * std::abs(knots[i])))
            knots[i] = knots[i - 1];
    }
    return true;
}

} // namespace

OdGeNurbCurve3d::OdGeNurbCurve3d() : m_knots(OdGeDoubleArray{0, 0, 1, 1}), m_points{{0, 0, 0}, {1, 0, 0}} {}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool periodic)
{
    odCheck(set(degree, knots, controlPoints, weights, periodic));
}

OdResult OdGeNurbCurve3d::set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                              const OdGeDoubleArray& weights, bool periodic)
{
    const bool soundNumbers =
        std::ranges::all_of(knots, isModerate) &&
        std::ranges::all_of(controlPoints,
                            [](const OdGePoint3d& point) { return isModerate(point.asVector().length()); }) &&
        std::ranges::all_of(weights, [](double weight) { return weight > kTiny && weight < kHuge; });
    if (!soundNumbers || degree < 1 || degree > kMaxDegree || controlPoints.size() < 2 ||
        (!weights.empty() && weights.size() != controlPoints.size()))
        return eInvalidInput;

    // Work goes on in copies, both to leave the curve alone on failure and because makeClosed
    // passes in the curve's own arrays.
    OdGePoint3dArray allPoints = controlPoints;
    OdGeDoubleArray allWeights = weights, allKnots = knots;
    // A full knot vector has at least two more knots than points, so one more can only mean a
    // single period. Periodic points with a full vector are taken as already wrapped. Four points
    // of degree 3 without knots become seven, with knots -3 to 7 and the interval 0 to 4.
    if (periodic && (knots.empty() || knots.size() == controlPoints.size() + 1)) {
        wrapRound(allPoints, degree);
        wrapRound(allWeights, degree);
        if (!knots.empty())
            allKnots = repeatedKnots(knots, degree);
    }
    const int count = allPoints.size();
    if (count <= degree)
        return eInvalidInput;
    if (knots.empty())
        allKnots = evenKnots(count, degree, !periodic);
    // The size is checked first because the other tests index by `count` and `degree`. The range
    // is measured again after tidying, which may have closed it.
    if (allKnots.size() != count + degree + 1 ||
        !tidyKnots(allKnots, knots.tolerance(), allKnots[count] - allKnots[degree]) ||
        allKnots[count] - allKnots[degree] < kTiny)
        return eInvalidInput;

    m_degree = degree;
    m_knots = {allKnots, knots.tolerance()};
    m_points = allPoints;
    m_weights = allWeights;
    // Must come last, as isClosed looks at the members just stored. An open curve silently loses
    // the periodic flag.
    m_periodic = periodic && isClosed();
    return eOk;
}

void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const
{
    degree = m_degree;
    rational = isRational();
    periodic = m_periodic;
    knots = m_knots;
    controlPoints = m_points;
    weights = m_weights;
}

OdGeCurvePoint OdGeNurbCurve3d::evaluate(double param) const
{
    const OdGeInterval range = interval();
    // Infinity goes to the matching end, and NaN to the start.
    if (!std::isfinite(param))
        param = param > 0 ? range.upperBound() : range.lowerBound();
    // Shifts by whole periods: on the interval 0 to 4, 5 becomes 1 and -1 becomes 3. The clamp
    // below also catches rounding from this step.
    if (m_periodic && !range.contains(param))
        param -= std::floor((param - range.lowerBound()) / range.length()) * range.length();
    param = range.clamp(param);

    const double *low = m_knots.begin() + m_degree, *high = m_knots.begin() + m_points.size();
    // Finds a span of nonzero length. Inside the interval it is the one that starts at or before
    // `param`. At the upper end no later knot may be used, so the search takes the last span
    // before it. For degree 2 and knots 0 0 0 1 2 2 2, both 1 and 2 fall in the span from 1 to 2.
    const double* spanEnd = param < *high ? std::upper_bound(low, high, param) : std::lower_bound(low, high, param);
    const int first = int(spanEnd - low) - 1;

    // Measured from the nearer end of the span, so that far-out curves keep their digits and clamped ends are exact.
    const bool nearStart = param - spanEnd[-1] < *spanEnd - param;
    const OdGePoint3d origin = m_points[nearStart ? first : first + m_degree];
    constexpr int kDimension = 4;
    // Holds x, y and z multiplied by the weight, then the weight itself, so that a rational curve
    // is evaluated as a polynomial in four dimensions.
    std::array<double, kDimension*(kMaxDegree + 1)> poles;
    std::array<double, 2 * kMaxDegree> knots;
    std::copy_n(spanEnd - m_degree, 2 * m_degree, knots.begin());
    for (int i = 0; i <= m_degree; ++i) {
        const double weight = isRational() ? m_weights[first + i] : 1;
        const OdGeVector3d pole = (m_points[first + i] - origin) * weight;
        std::ranges::copy(std::array{pole.x, pole.y, pole.z, weight}, &poles[kDimension * i]);
    }
    // Overwrites `poles` with the value and the derivatives up to the second, four numbers apiece.
    BSplCLib::Bohm(param, m_degree, std::min(m_degree, 2), knots[0], kDimension, poles[0]);
    // A degree 1 curve yields no second derivative, so its slot still holds unset data.
    if (m_degree == 1)
        std::fill_n(&poles[2 * kDimension], kDimension, 0);

    const auto weighted = [&](int order) {
        return OdGeVector3d(poles[kDimension * order], poles[kDimension * order + 1], poles[kDimension * order + 2]);
    };
    const auto weight = [&](int order) { return poles[kDimension * order + 3]; };
    // These lines undo the weighting by the quotient rule, and each uses the result before it.
    // Without weights the divisor is 1 and its derivatives are 0.
    const double scale = 1 / std::max(weight(0), kTiny);
    const OdGeVector3d place = weighted(0) * scale;
    const OdGeVector3d speed = (weighted(1) - place * weight(1)) * scale;
    const OdGeVector3d bend = (weighted(2) - speed * (2 * weight(1)) - place * weight(2)) * scale;
    // True when `degree` knots coincide at `param`. The curve then passes through that control
    // point, which is returned without rounding.
    const bool atPole = param == (nearStart ? knots[0] : knots[2 * m_degree - 1]);
    return {atPole ? origin : origin + place, speed, bend};
}

bool OdGeNurbCurve3d::isClosed(const OdGeTol& tol) const
{
    return startPoint().isEqualTo(endPoint(), OdGe::toleranceAt(tol, m_points.first(), m_points.last()));
}

OdGeDoubleArray OdGeNurbCurve3d::breakParams() const
{
    OdGeDoubleArray params(m_knots.begin() + m_degree, m_knots.begin() + m_points.size() + 1);
    // Comparing exactly is enough because `set` has made nearly equal knots equal.
    const double* end = std::unique(params.begin(), params.end());
    params.resize(int(end - params.begin()));
    return params;
}

bool OdGeNurbCurve3d::isLinear(const OdGeTol& tol) const
{
    const OdGePoint3d origin = m_points.first();
    // The farthest control point gives the direction, since the last one may coincide with the
    // first.
    const OdGeLine3d line(origin,
                          std::ranges::max(m_points, {}, [&](const OdGePoint3d& p) { return p.distanceTo(origin); }));
    return std::ranges::all_of(m_points, [&](const OdGePoint3d& p) { return line.isOn(p, tol); });
}

std::optional<OdGePlane> OdGeNurbCurve3d::plane(const OdGeTol& tol) const
{
    return OdGePlane::through(m_points, tol);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::reverseParam()
{
    const OdGeInterval range = interval();
    // On the interval 2 to 5, knot 3 becomes 4. The lower bound is mapped separately so that it
    // lands exactly on the upper one despite rounding.
    for (double& knot : m_knots)
        knot = knot == range.lowerBound() ? range.upperBound() : range.lowerBound() + (range.upperBound() - knot);
    m_knots.reverse();
    m_points.reverse();
    m_weights.reverse();
    return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::transformBy(const OdGeMatrix3d& matrix)
{
    for (OdGePoint3d& point : m_points)
        point = matrix * point;
    return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::hardTrimByParams(double from, double to)
{
    const OdGeInterval part(interval().clamp(from), interval().clamp(to));
    // Written as a negation so that NaN is refused as well.
    if (!(part.length() > 1e-12 * interval().length()))
        throw OdError(eDegenerateGeometry);
    return *this = OdGe::clampedPart(*this, part, m_degree);
}

OdGeCurve3dPtr OdGeNurbCurve3d::subCurve(double from, double to) const
{
    const OdGeInterval range = interval();
    // Wider than the limit in hardTrimByParams, so pieces next to the seam too thin for it are
    // left out instead of making it throw.
    const double sliver = 1e-11 * range.length();
    auto part = std::make_unique<OdGeNurbCurve3d>(*this);
    if (from <= to || !isClosed()) {
        part->hardTrimByParams(from, to);
    } else if (from >= range.upperBound() - sliver) {
        part->hardTrimByParams(range.lowerBound(), to);
    } else {
        // Runs across the seam. On a closed curve from 0 to 10, asking for 8 to 3 joins 8 to 10
        // with 0 to 3, and the result runs from 8 to 13.
        part->hardTrimByParams(from, range.upperBound());
        if (to > range.lowerBound() + sliver)
            part->append(OdGeNurbCurve3d(*this).hardTrimByParams(range.lowerBound(), to));
    }
    return part;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::joinWith(const OdGeNurbCurve3d& other, const OdGeTol& tol)
{
    // Tries this curve's end first, then its start, with `other` in both directions.
    for (bool atStart : {false, true}) {
        const OdGePoint3d joint = atStart ? startPoint() : endPoint();
        const OdGeTol reach = OdGe::toleranceAt(tol, joint);
        OdGeNurbCurve3d added = other;
        const auto addedEnd = [&] { return atStart ? added.endPoint() : added.startPoint(); };
        if (!joint.isEqualTo(addedEnd(), reach))
            added.reverseParam();
        if (!joint.isEqualTo(addedEnd(), reach))
            continue;
        // The added curve leads into this one's start, so it has to become the head. The swap does
        // that and keeps this curve's direction.
        if (atStart)
            std::swap(*this, added);
        append(added);
        return *this;
    }
    throw OdError(eInvalidInput);
}

void OdGeNurbCurve3d::append(const OdGeNurbCurve3d& next)
{
    const int degree = std::max(m_degree, next.m_degree);
    OdGeNurbCurve3d head = OdGe::clampedPart(*this, interval(), degree);
    OdGeNurbCurve3d tail = OdGe::clampedPart(next, next.interval(), degree);

    if (head.isRational() || tail.isRational()) {
        for (OdGeNurbCurve3d* part : {&head, &tail}) {
            while (part->m_weights.size() < part->m_points.size())
                part->m_weights.append(1);
        }
        // Multiplying a curve's weights by one factor keeps its shape, so the tail is scaled to
        // match at the joint. With 2 at the end of the head and 0.5 at the start of the tail, the
        // factor is 4.
        const double factor = head.m_weights.last() / tail.m_weights.first();
        for (int i = 1; i < tail.m_weights.size(); ++i)
            head.m_weights.append(tail.m_weights[i] * factor);
    }
    // The joint keeps `degree` equal knots, and one of its two coinciding control points goes. Two
    // segments of degree 1 with knots 0 0 1 1 give 0 0 1 2 2 and three points.
    const double shift = head.m_knots.last() - tail.m_knots.first();
    head.m_knots.removeLast();
    for (int i = degree + 1; i < tail.m_knots.size(); ++i)
        head.m_knots.append(tail.m_knots[i] + shift);
    tail.m_points.removeAt(0);
    head.m_points.append(tail.m_points);
    // The periodic flag is not passed, so the joined curve is not periodic.
    odCheck(set(degree, head.m_knots, head.m_points, head.m_weights));
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeClosed()
{
    if (!isClosed())
        odCheck(set(m_degree, OdGeKnotVector(m_knots.tolerance()), m_points, m_weights, true));
    return *this;
}
