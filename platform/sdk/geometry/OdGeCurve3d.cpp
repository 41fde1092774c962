/*
 * Provides the default algorithms of a curve, written against what a subclass answers about
 * itself, chiefly its interval and its point with two derivatives. Lengths and areas come from
 * numerical integration, and lengths in turn drive the search for the parameter a given distance
 * away. Closest points, perpendiculars, tangents and the box rely on a scan of the curve instead.
 * Integration, sampling and the box take the curve to be smooth between its break parameters.
 */
#include "sdk/geometry/OdGeCurve3d.h"

#include "sdk/geometry/OdGeRounding.h"
#include "sdk/geometry/numerics/OdGeCurveScan.h"

#include <utility>

#include <boost/math/quadrature/gauss.hpp>

namespace {

double gauss(const auto& function, const OdGeInterval& range)
{
    return boost::math::quadrature::gauss<double, 10>::integrate(function, range.lowerBound(), range.upperBound());
}

// Compares the two halves with the estimate for the whole and goes deeper only where they
// disagree. Each half's value is passed on as its estimate. Ten halvings cut a span into at most
// 2048 pieces.
double refinedIntegral(const auto& function, const OdGeInterval& range, double estimate, double accuracy,
                       int halvingsLeft)
{
    const OdGeInterval low(range.lowerBound(), range.eval(0.5)), high(range.eval(0.5), range.upperBound());
    const double first = gauss(function, low), second = gauss(function, high);
    if (halvingsLeft == 0 || !(std::abs(first + second - estimate) > accuracy))
        return first + second;
    return refinedIntegral(function, low, first, accuracy, halvingsLeft - 1) +
           refinedIntegral(function, high, second, accuracy, halvingsLeft - 1);
}

/// The integral of a function of the curve's points, span by span.
double integrate(const OdGeCurve3d& curve, const OdGeInterval& range, const auto& integrand)
{
    constexpr double kAccuracy = 1e-13;
    constexpr int kMaxHalvings = 10;
    const auto function = [&](double param) { return integrand(curve.evaluate(param)); };
    double sum = 0;
    double from = range.lowerBound();
    const auto addUpTo = [&](double to) {
        const double estimate = gauss(function, {from, to});
        sum += refinedIntegral(function, {from, to}, estimate, kAccuracy * (std::abs(estimate) + std::abs(sum)),
                               kMaxHalvings);
        from = to;
    };
    const OdGeDoubleArray breaks = curve.breakParams();
    for (double param : breaks) {
        // Breaks at or outside the ends are skipped, so no span is empty. Inner breaks become ends
        // of a rule, which Gauss's nodes never touch, so a jump in the derivative does no harm
        // there.
        if (param > from && param < range.upperBound())
            addUpTo(param);
    }
    if (from < range.upperBound())
        addUpTo(range.upperBound());
    return sum;
}

/// The parameters at which `misfit` of the line from a point and the curve's direction is zero.
OdGeDoubleArray paramsAlignedWith(const OdGeCurve3d& curve, const OdGePoint3d& from, const auto& misfit)
{
    constexpr double kAligned = 1e-9;
    OdGeDoubleArray candidates{curve.interval().lowerBound()};
    candidates.append(
        OdGeCurveScan(curve).signChanges([&](const OdGeCurvePoint& at) { return misfit(at.point - from, at.first); }));
    candidates.append(curve.interval().upperBound());

    OdGeDoubleArray params;
    for (double param : candidates) {
        const OdGePoint3d point = curve.evalPoint(param);
        const double slack = kAligned * point.distanceTo(from) + OdGe::toleranceAt(OdGeContext::gTol, point);
        // Points are compared rather than parameters, so the seam of a closed curve is reported
        // once, at its start.
        const auto isHere = [&](double known) { return curve.evalPoint(known).distanceTo(point) <= slack; };
        // With a unit tangent the misfit is a length that grows with the distance from the point.
        // At 1000 units the slack is 1e-6 plus the tolerance. A corner where the sign jumps
        // without a zero fails here.
        if (std::abs(misfit(point - from, curve.tangentAt(param))) <= slack && std::ranges::none_of(params, isHere))
            params.append(param);
    }
    return params;
}

/// A chord strays from its arc by at most an eighth of the second derivative times the square of the step.
void appendChordEnds(const OdGeCurve3d& curve, const OdGeInterval& span, double deviation, int halvingsLeft,
                     OdGeDoubleArray& params)
{
    constexpr double kMaxSteps = 16;
    double bend = 0;
    for (double fraction : {1e-6, 1.0 / 3, 2.0 / 3, 1 - 1e-6})
        bend = std::max(bend, curve.evaluate(span.eval(fraction)).second.length());
    // The bound on the error, solved for the number of steps. With a constant bend of 8, a
    // deviation of 0.0625 and a span 5 long, this is 5 * sqrt(16) = 20; that exceeds 16, so the
    // span is halved and each half takes 10 steps.
    const double wanted = bend > 0 ? std::ceil(span.length() * std::sqrt(bend / (8 * deviation))) : 1;
    if (wanted > kMaxSteps && halvingsLeft > 0) {
        appendChordEnds(curve, {span.lowerBound(), span.eval(0.5)}, deviation, halvingsLeft - 1, params);
        appendChordEnds(curve, {span.eval(0.5), span.upperBound()}, deviation, halvingsLeft - 1, params);
        return;
    }
    const int steps = int(wanted < kMaxSteps ? std::max(wanted, 1.0) : kMaxSteps);
    for (int step = 1; step <= steps; ++step)
        params.append(span.eval(double(step) / steps));
}

double checkedFinite(double param)
{
    if (!std::isfinite(param))
        throw OdError(eNotApplicable);
    return param;
}

} // namespace

OdGeVector3d OdGeCurve3d::tangentAt(double param) const
{
    constexpr double kFirstNudge = 1e-8;
    const OdGeInterval range = interval();
    OdGeCurvePoint at = evaluate(param);
    if (!range.isBounded())
        return at.first.normal();

    // Repeated control points stop the curve for a moment; it has a direction just beside.
    const double inwards = param < range.eval(0.5) ? range.length() : -range.length();
    // The first derivative counts as vanished when it is tiny beside the second. Each try starts
    // from `param` again, ten times farther inwards, so that at an end it stays on the curve.
    for (double nudge = kFirstNudge; nudge < 1 && at.first.length() <= 1e-12 * range.length() * at.second.length();
         nudge *= 10)
        at = evaluate(param + nudge * inwards);
    return at.first.normal(0);
}

OdGePoint3d OdGeCurve3d::startPoint() const
{
    return evalPoint(checkedFinite(interval().lowerBound()));
}

OdGePoint3d OdGeCurve3d::endPoint() const
{
    return evalPoint(checkedFinite(interval().upperBound()));
}

// Reports only the finite ends. A subclass with corners or knots has to override this, because
// callers treat the stretch between two breaks as smooth.
OdGeDoubleArray OdGeCurve3d::breakParams() const
{
    OdGeDoubleArray ends{interval().lowerBound(), interval().upperBound()};
    ends.removeIf([](double param) { return !std::isfinite(param); });
    return ends;
}

double OdGeCurve3d::closestParamTo(const OdGePoint3d& point, bool) const
{
    return OdGeCurveScan(*this).closestParamTo(point);
}

std::optional<double> OdGeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const
{
    if (!point.isFinite())
        return std::nullopt;
    const double param = closestParamTo(point);
    const OdGeCurvePoint at = evaluate(param);
    // The derivative stands for the size of the curve, whose rounding counts even near the origin.
    const double reach = OdGe::toleranceAt(tol, point, point + at.first);
    if (!(at.point.distanceTo(point) <= reach))
        return std::nullopt;
    // The search may return either end for a point at the seam; on a circle from 0 to 2 pi both
    // become 0.
    return isClosed(tol) && startPoint().distanceTo(point) <= reach ? interval().lowerBound() : param;
}

OdGeDoubleArray OdGeCurve3d::perpendicularParams(const OdGePoint3d& from) const
{
    return paramsAlignedWith(*this, from, [](const OdGeVector3d& line, const OdGeVector3d& direction) {
        return line.dotProduct(direction);
    });
}

OdGeDoubleArray OdGeCurve3d::tangentParams(const OdGePoint3d& from) const
{
    const OdGeVector3d normal = plane().value_or(OdGePlane::kXYPlane).normal();
    return paramsAlignedWith(*this, from, [&](const OdGeVector3d& line, const OdGeVector3d& direction) {
        return line.crossProduct(direction).dotProduct(normal);
    });
}

double OdGeCurve3d::lengthBetween(double from, double to) const
{
    const double length = integrate(*this, {from, to}, [](const OdGeCurvePoint& at) { return at.first.length(); });
    return to < from ? -length : length;
}

std::optional<double> OdGeCurve3d::paramAtLength(double from, double length, const OdGeTol& tol) const
{
    if (!std::isfinite(length) || !interval().contains(from))
        return std::nullopt;
    if (length == 0)
        return from;
    const double end = length > 0 ? interval().upperBound() : interval().lowerBound();
    const double excess = std::abs(length) - std::abs(lengthBetween(from, end));
    // With 10 left to the end and a tolerance below 2, a length of 12 has an excess of 2 and gives
    // nothing, while one of 7 goes to `advance`. A small excess within the tolerance is taken as
    // the end itself.
    if (excess > std::max(tol.equalPoint(), 1e-12 * std::abs(length)))
        return std::nullopt;
    return excess >= 0 ? end : interval().clamp(advance(from, length));
}

double OdGeCurve3d::advance(double from, double length) const
{
    // Newton's method, kept inside a bracket because the speed may drop to zero.
    constexpr int kMaxSteps = 100;
    double low = interval().lowerBound(), high = interval().upperBound();
    double param = from, remaining = length;
    for (int step = 0; step < kMaxSteps && std::abs(remaining) > 1e-14 * std::abs(length); ++step) {
        (remaining > 0 ? low : high) = param;
        // The speed is the length gained per unit of parameter: at speed 2, a remainder of 3 asks
        // for a step of 1.5. Zero speed gives infinity, which the bracket test below turns into a
        // bisection.
        double next = param + remaining / evaluate(param).first.length();
        if (next == param)
            break;
        if (!(next > low && next < high))
            next = (low + high) / 2;
        // Only the piece just travelled is measured, with its sign, so an overshoot flips the sign
        // of the remainder and the next step goes back.
        remaining -= lengthBetween(param, next);
        param = next;
    }
    return param;
}

double OdGeCurve3d::signedArea(const OdGeVector3d& normal) const
{
    const OdGePoint3d start = startPoint();
    const OdGeVector3d unit = normal.normal();
    // Half the cross product sums the triangles swept from the start point. The chord ends in that
    // point and adds nothing, so it needs no term. A unit half circle run counter-clockwise gives
    // pi / 2.
    return integrate(*this, interval(), [&](const OdGeCurvePoint& at) {
        return (at.point - start).crossProduct(at.first).dotProduct(unit) / 2;
    });
}

OdGeExtents3d OdGeCurve3d::getGeomExtents() const
{
    const OdGeCurveScan scan(*this);
    OdGeDoubleArray params = breakParams();
    // A coordinate can be extreme only at a break or where its derivative changes sign.
    for (int axis = 0; axis < 3; ++axis)
        params.append(scan.signChanges([axis](const OdGeCurvePoint& at) { return at.first[axis]; }));
    OdGeExtents3d extents;
    for (double param : params)
        extents.addPoint(evalPoint(param));
    return extents;
}

OdGeDoubleArray OdGeCurve3d::sampleParams(double deviation) const
{
    constexpr int kMaxHalvings = 6;
    const OdGeDoubleArray breaks = breakParams();
    // Every break becomes a vertex, so corners are kept. One span yields at most 64 * 16 = 1024
    // steps.
    OdGeDoubleArray params{breaks.first()};
    for (int i = 1; i < breaks.size(); ++i)
        appendChordEnds(*this, {breaks[i - 1], breaks[i]}, deviation, kMaxHalvings, params);
    return params;
}

OdGePoint3dArray OdGeCurve3d::samplePoints(double deviation) const
{
    const OdGeDoubleArray params = sampleParams(deviation);
    OdGePoint3dArray points;
    points.reserve(params.size());
    for (double param : params)
        points.append(evalPoint(param));
    return points;
}

void OdGeCurve3d::appendSamplePoints(int count, OdGePoint3dArray& points) const
{
    const OdGeInterval range = interval();
    if (!range.isBounded())
        throw OdError(eNotApplicable);
    // Three points fall at 0, 0.5 and 1 of the range. For a single point the divisor is held at 1,
    // which gives the start instead of 0 / 0.
    for (int i = 0; i < count; ++i)
        points.append(evalPoint(range.eval(double(i) / std::max(count - 1, 1))));
}

OdGeCurve3dPtr OdGeCurve3d::transformed(const OdGeMatrix3d& matrix) const
{
    OdGeCurve3dPtr image = copy();
    image->transformBy(matrix);
    return image;
}

std::vector<OdGeCurve3dPtr> OdGeCurve3d::splitAt(OdGeDoubleArray params) const
{
    const OdGeInterval range = interval();
    const double apart = 1e-11 * (range.isBounded() ? range.length() : 1);
    // Values that are not numbers have no order and would break the sort.
    params.removeIf([](double param) { return !std::isfinite(param); });
    std::ranges::sort(params);

    std::vector<OdGeCurve3dPtr> pieces;
    double from = range.lowerBound();
    for (double param : params) {
        // Because `from` moves only with an accepted cut, repeats fall away: on 0 to 10, the
        // parameters 12, 4, 0, 4 give the pieces 0 to 4 and 4 to 10.
        if (param > from + apart && param < range.upperBound() - apart)
            pieces.push_back(subCurve(std::exchange(from, param), param));
    }
    pieces.push_back(pieces.empty() ? copy() : subCurve(from, range.upperBound()));
    return pieces;
}
