/*
 * Samples a bounded curve densely once, then answers questions about it from neighbouring samples.
 * The constructor fills m_samples in curve order through extendTo, and nothing changes them
 * afterwards. signChanges and the closest-point queries pick the steps where a function goes from
 * one sign to the other, and rootBetween narrows such a step to a parameter. A step index means
 * the stretch from that sample to the next, and the step boxes are numbered the same way.
 */
#include "sdk/geometry/numerics/OdGeCurveScan.h"

#include <boost/math/tools/toms748_solve.hpp>

namespace {

constexpr int kStepsPerSpan = 12;
constexpr int kMaxHalvings = 8;
/// The cosine of the largest turn between neighbours.
constexpr double kStraightEnough = 0.97;
/// At a break the derivative belongs to the next span, or vanishes, so each span is also sampled just inside.
constexpr double kInset = 1e-9;

} // namespace

OdGeCurveScan::OdGeCurveScan(const OdGeCurve3d& curve) : m_curve(curve)
{
    const OdGeDoubleArray breaks = curve.breakParams();
    m_samples.push_back(sampleAt(breaks.first()));
    for (int i = 1; i < breaks.size(); ++i) {
        const OdGeInterval span(breaks[i - 1], breaks[i]);
        // The samples on a break and just past it go in without extendTo, because no amount of
        // halving smooths a corner.
        m_samples.push_back(sampleAt(span.eval(kInset)));
        for (int step = 1; step <= kStepsPerSpan; ++step)
            extendTo(sampleAt(span.eval(std::min(double(step) / kStepsPerSpan, 1 - kInset))), kMaxHalvings);
        m_samples.push_back(sampleAt(breaks[i]));
    }
}

void OdGeCurveScan::extendTo(const Sample& next, int halvingsLeft)
{
    const OdGeVector3d before = m_samples.back().at.first, after = next.at.first;
    // A cosine of 0.97 is a turn of about 14 degrees. The first call leaves the midpoint at the
    // back of m_samples, and the second measures its turn from there, so their order matters. A
    // zero derivative compares 0 < 0 and is accepted without halving.
    if (halvingsLeft > 0 && before.dotProduct(after) < kStraightEnough * before.length() * after.length()) {
        extendTo(sampleAt((m_samples.back().param + next.param) / 2), halvingsLeft - 1);
        extendTo(next, halvingsLeft - 1);
    } else {
        m_samples.push_back(next);
    }
}

double OdGeCurveScan::rootBetween(const Sample& low, const Sample& high, const Function& function) const
{
    // On a span too short for kInset to show, two samples share a parameter, and the solver needs
    // low below high.
    if (low.param >= high.param)
        return low.param;
    const double resolution =
        2 * std::numeric_limits<double>::epsilon() * std::max(std::abs(low.param), std::abs(high.param));
    std::uintmax_t iterations = 60;
    const auto [from, to] = boost::math::tools::toms748_solve(
        [&](double param) { return function(m_curve.evaluate(param)); }, low.param, high.param, function(low.at),
        function(high.at), [&](double a, double b) { return b - a <= resolution; }, iterations);
    return (from + to) / 2;
}

OdGeDoubleArray OdGeCurveScan::signChanges(const Function& function) const
{
    OdGeDoubleArray params;
    double before = function(m_samples.front().at);
    for (size_t i = 1; i < m_samples.size(); ++i) {
        const double after = function(m_samples[i].at);
        // Arriving at zero counts and leaving it does not, so a root that falls on a sample is
        // reported once: -1, 0, 2 gives one parameter, from the first step.
        if ((before < 0 && after >= 0) || (before > 0 && after <= 0))
            params.append(rootBetween(m_samples[i - 1], m_samples[i], function));
        before = after;
    }
    return params;
}

double OdGeCurveScan::closestParamTo(const OdGePoint3d& point) const
{
    const Sample& nearest = *std::ranges::min_element(
        m_samples, {}, [&](const Sample& sample) { return (sample.at.point - point).lengthSqrd(); });
    // Starting from a sample covers the ends of the curve, which may be nearest without being a
    // turning point of the distance.
    double best = nearest.param;
    double bestDistance = point.distanceTo(nearest.at.point);

    for (size_t step = 0; step + 1 < m_samples.size(); ++step) {
        const std::optional<double> param = passingParam(step, point, bestDistance);
        if (!param)
            continue;
        const double distance = point.distanceTo(m_curve.evalPoint(*param));
        if (distance <= bestDistance) {
            best = *param;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<double> OdGeCurveScan::passingParam(size_t step, const OdGePoint3d& point, double reach) const
{
    // This is half the derivative of the squared distance, so going from negative to zero or more
    // marks a nearest point. Farthest points go the other way and are passed over.
    const auto receding = [&](const OdGeCurvePoint& at) { return (at.point - point).dotProduct(at.first); };
    const Sample &low = m_samples[step], &high = m_samples[step + 1];
    if (!(receding(low.at) < 0 && receding(high.at) >= 0))
        return std::nullopt;
    // A step is taken to stay within two chords of its start. With the start 10 away, a chord of 1
    // and a reach of 7, 10 - 2 = 8 exceeds 7 and the root search is spared.
    if (point.distanceTo(low.at.point) - 2 * low.at.point.distanceTo(high.at.point) > reach)
        return std::nullopt;
    return rootBetween(low, high, receding);
}

std::vector<OdGeExtents3d> OdGeCurveScan::stepBoxes() const
{
    std::vector<OdGeExtents3d> boxes;
    for (size_t step = 0; step + 1 < m_samples.size(); ++step) {
        const OdGePoint3d start = m_samples[step].at.point;
        // The same two chords as in passingParam, so that a search by boxes keeps the steps which
        // that method would accept.
        const OdGeVector3d reach = OdGeVector3d(2, 2, 2) * start.distanceTo(m_samples[step + 1].at.point);
        boxes.emplace_back(start - reach, start + reach);
    }
    return boxes;
}

bool OdGeCurveScan::comesNearer(int step, const OdGePoint3d& point, double distance) const
{
    const auto isNearer = [&](const OdGePoint3d& onCurve) { return point.distanceTo(onCurve) < distance; };
    if (isNearer(m_samples[step].at.point) || isNearer(m_samples[step + 1].at.point))
        return true;
    const std::optional<double> param = passingParam(step, point, distance);
    return param && isNearer(m_curve.evalPoint(*param));
}

std::optional<double> OdGeCurveScan::closestParamWithin(const OdGePoint3d& point, double reach,
                                                        const OdGeBoxTree& steps) const
{
    std::vector<int> near;
    steps.forEachNear({point, point}, reach, [&](int step) { near.push_back(step); });

    std::optional<double> best;
    double bestDistance = reach;
    for (const int step : near) {
        for (const Sample* sample : {&m_samples[step], &m_samples[step + 1]}) {
            const double distance = point.distanceTo(sample->at.point);
            // Until something is found, a distance equal to reach counts too. Trying the samples
            // first shrinks bestDistance before the costlier root searches below.
            if (distance < bestDistance || (!best && distance <= bestDistance)) {
                best = sample->param;
                bestDistance = distance;
            }
        }
    }
    for (const int step : near) {
        const std::optional<double> param = passingParam(step, point, bestDistance);
        if (!param)
            continue;
        const double distance = point.distanceTo(m_curve.evalPoint(*param));
        if (distance <= bestDistance) {
            best = *param;
            bestDistance = distance;
        }
    }
    return best;
}
