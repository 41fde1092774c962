/*
 * Builds the parallel of a curve as splines of degree seven. The exact offset is first described
 * as a row of functions on 0 to 1, one for each span and one for each corner that needs rounding.
 * Each function is probed for points too near the curve, and its clear parts are fitted with
 * polynomial spans. Spans that meet are strung into chains in curve order, so the seam can be
 * closed only after all fitting, and each chain then becomes one spline.
 */
#include "sdk/geometry/OdGeCurve3d.h"

#include "sdk/geometry/OdGeBoxTree.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"
#include "sdk/geometry/OdGeRounding.h"
#include "sdk/geometry/numerics/OdGeCurveScan.h"
#include "sdk/geometry/numerics/OdGeSplineNumerics.h"

#include <functional>

namespace {

// As shares of the figure's size.
constexpr double kAccuracy = 1e-9;
constexpr double kTooNear = 1e-11;
constexpr double kSamePlace = 1e-6;

constexpr int kDegree = 7;
constexpr int kMaxHalvings = 12;
/// How often the offset is tested for being too near, over all and at least.
constexpr int kProbes = 1024;
constexpr int kProbesPerStretch = 16;

/// A smooth stretch of the exact offset, from 0 to 1.
using Stretch = std::function<OdGePoint3d(double)>;

/// The control points of polynomial spans, each beginning with the last of the one before.
using Chain = OdGePoint3dArray;

/// The share of a span to keep off its ends, where the derivative is that of the next span or vanishes.
double insetFor(const OdGeCurve3d& curve, const OdGeInterval& span, double length)
{
    const auto stalls = [&](double fraction) {
        return curve.evaluate(span.eval(fraction)).first.length() * span.length() < 1e-7 * length;
    };
    double inset = 1e-11;
    // The inset grows tenfold until the curve moves at both ends and rounding no longer merges the
    // inner parameter with the upper bound, or until it reaches about a hundredth.
    while (inset < 0.01 && (stalls(inset) || stalls(1 - inset) || span.eval(1 - inset) == span.upperBound()))
        inset *= 10;
    return inset;
}

/// Fits the offset of a bounded curve with polynomial spans, leaving out what lies nearer than the distance.
class Offsetter {
public:
    Offsetter(const OdGeCurve3d& curve, double distance, const OdGeVector3d& normal)
        : m_curve(curve), m_scan(curve), m_steps(m_scan.stepBoxes()), m_distance(distance), m_normal(normal.normal()),
          m_extents(curve.getGeomExtents())
    {}

    std::vector<OdGeCurve3dPtr> curves()
    {
        const std::vector<Stretch> all = stretches();
        // Ten stretches get 102 probes each; a hundred still get 16.
        for (const Stretch& stretch : all)
            fitClearParts(stretch, std::max(kProbesPerStretch, kProbes / int(all.size())));
        if (m_curve.isClosed())
            closeSeam();

        std::vector<OdGeCurve3dPtr> curves;
        for (const Chain& chain : m_chains) {
            const auto isAway = [&](const OdGePoint3d& point) { return !isSamePlace(point, chain.first()); };
            if (std::ranges::any_of(chain, isAway))
                curves.push_back(splineOf(chain));
        }
        return curves;
    }

private:
    double tolerance(double share) const
    {
        // For a diagonal of 90 and a distance of 10, a share of 1e-9 is a length of 1e-7, unless
        // rounding at the centre calls for more.
        return OdGe::toleranceAt(share * (m_extents.diagonal().length() + std::abs(m_distance)), m_extents.center());
    }

    bool isSamePlace(const OdGePoint3d& a, const OdGePoint3d& b) const
    {
        return a.distanceTo(b) <= tolerance(kSamePlace);
    }

    Stretch alongSpan(const OdGeInterval& span, double length) const
    {
        return [this, span, inset = insetFor(m_curve, span, length)](double fraction) {
            // Only the direction is taken from inside the span; the point stays at the true
            // fraction, so neighbouring stretches start from the same break. Travelling along X
            // with a normal along Z, a positive distance goes towards minus Y.
            const double inside = std::clamp(fraction, inset, 1 - inset);
            const OdGeCurvePoint at = m_curve.evaluate(span.eval(inside));
            const OdGePoint3d point = inside == fraction ? at.point : m_curve.evalPoint(span.eval(fraction));
            return point + at.first.crossProduct(m_normal).normal(0) * m_distance;
        };
    }

    Stretch roundCorner(const OdGePoint3d& corner, const OdGePoint3d& from, const OdGePoint3d& to) const
    {
        // A turn right back is an outer corner. The rounding of an inner one runs backwards and is all too near.
        const OdGeVector3d axis = m_distance > 0 ? m_normal : -m_normal;
        const double turn = (from - corner).angleTo(to - corner, axis);
        // A turn of 270 degrees becomes a sweep of minus 90. The margin keeps a turn of 180
        // degrees positive despite rounding.
        const double sweep = turn > kPi + kSamePlace ? turn - kTwoPi : turn;
        return [=](double fraction) { return OdGePoint3d(from).rotateBy(sweep * fraction, axis, corner); };
    }

    std::vector<Stretch> stretches() const
    {
        std::vector<Stretch> all;
        const auto turnTo = [&](const OdGePoint3d& next, const OdGePoint3d& corner) {
            // A smooth joint gets no arc. The comparison is with the last stretch kept, so a gap
            // left by a skipped span is bridged too.
            if (!all.empty() && !isSamePlace(all.back()(1), next))
                all.push_back(roundCorner(corner, all.back()(1), next));
        };
        const OdGeDoubleArray breaks = m_curve.breakParams();
        for (int i = 1; i < breaks.size(); ++i) {
            const double length = m_curve.lengthBetween(breaks[i - 1], breaks[i]);
            if (length <= tolerance(kAccuracy))
                continue;
            const Stretch stretch = alongSpan({breaks[i - 1], breaks[i]}, length);
            turnTo(stretch(0), m_curve.evalPoint(breaks[i - 1]));
            all.push_back(stretch);
        }
        if (!all.empty() && m_curve.isClosed())
            turnTo(all.front()(0), m_curve.startPoint());
        return all;
    }

    bool isClear(const OdGePoint3d& point) const
    {
        // A point of the offset is exactly the distance away from its own foot on the curve, so
        // the limit is set slightly lower to allow for rounding.
        const double clearance = std::abs(m_distance) - tolerance(kTooNear);
        bool clear = true;
        m_steps.forEachNear({point, point}, std::abs(m_distance),
                            [&](int step) { clear = clear && !m_scan.comesNearer(step, point, clearance); });
        return clear;
    }

    double lastClear(const Stretch& stretch, double clear, double tooNear) const
    {
        // Bisects with one end clear and the other not, in either direction, and returns the clear
        // side. From a gap of 1 / 1024 that takes about 30 halvings.
        while (std::abs(clear - tooNear) > 1e-12) {
            const double middle = (clear + tooNear) / 2;
            (isClear(stretch(middle)) ? clear : tooNear) = middle;
        }
        return clear;
    }

    void fitClearParts(const Stretch& stretch, int probes)
    {
        bool clear = isClear(stretch(0));
        double from = 0;
        for (int probe = 1; probe <= probes; ++probe) {
            const double before = double(probe - 1) / probes, here = double(probe) / probes;
            if (isClear(stretch(here)) == clear)
                continue;
            // Leaving a clear part fits it up to its last clear point; entering one only records
            // where it begins.
            if (clear)
                fit(stretch, {from, lastClear(stretch, before, here)}, kMaxHalvings);
            else
                from = lastClear(stretch, here, before);
            clear = !clear;
        }
        if (clear)
            fit(stretch, {from, 1}, kMaxHalvings);
    }

    /// Interpolates at Chebyshev's nodes and measures the error between them.
    void fit(const Stretch& stretch, const OdGeInterval& part, int halvingsLeft)
    {
        // Nodes 0 and 7 fall on the ends, so spans fitted side by side share their end points.
        // Half indices fall between the nodes, where the error is measured.
        const auto node = [](double index) { return (1 - std::cos(kPi * index / kDegree)) / 2; };
        const OdGePoint3d start = stretch(part.lowerBound());
        OdGeDoubleArray knots;
        std::vector<OdGe::SplineCondition> conditions;
        for (int i = 0; i <= kDegree; ++i) {
            conditions.push_back({node(i), 0, stretch(part.eval(node(i))) - start});
            knots.insertAt(0, 0);
            knots.append(1);
        }
        OdGePoint3dArray points;
        for (const OdGeVector3d& offset : OdGe::solveControlPoints(kDegree, knots, conditions))
            points.append(start + offset);

        const OdGeNurbCurve3d span(kDegree, knots, points);
        double error = 0;
        for (int i = 0; i < kDegree; ++i)
            error = std::max(error, span.evalPoint(node(i + 0.5)).distanceTo(stretch(part.eval(node(i + 0.5)))));
        if (error > tolerance(kAccuracy) && halvingsLeft > 0) {
            fit(stretch, {part.lowerBound(), part.eval(0.5)}, halvingsLeft - 1);
            fit(stretch, {part.eval(0.5), part.upperBound()}, halvingsLeft - 1);
        } else if (!isSamePlace(start, points.last()) || !isSamePlace(start, points[kDegree / 2])) {
            append(points);
        }
    }

    bool continues(const Chain& chain, const Chain& next) const
    {
        // Looser than `isSamePlace`, so the small gaps left by skipped spans and corners do not
        // part a chain.
        return chain.last().distanceTo(next.first()) <= tolerance(10 * kSamePlace);
    }

    // The shared point is kept once, so a chain has a multiple of 7 points plus one, 15 for two
    // spans; `splineOf` counts on that.
    void append(const Chain& next)
    {
        if (m_chains.empty() || !continues(m_chains.back(), next))
            m_chains.push_back(next);
        else
            m_chains.back().append(Chain(next.begin() + 1, next.end()));
    }

    void closeSeam()
    {
        if (m_chains.size() > 1 && continues(m_chains.back(), m_chains.front())) {
            // `continues` has just held, so this extends the last chain and does not grow
            // `m_chains`, which could invalidate the reference passed in.
            append(m_chains.front());
            m_chains.erase(m_chains.begin());
        }
        for (Chain& chain : m_chains) {
            if (continues(chain, chain))
                chain.last() = chain.first();
        }
    }

    /// Each span gets the length of its control polygon as its share of the parameter.
    static OdGeCurve3dPtr splineOf(const Chain& chain)
    {
        OdGeDoubleArray knots{0};
        double length = 0;
        // Two spans have 15 points and get 23 knots: 8 at zero, 7 at the joint and 8 at the end.
        // Seven repeats make the spline pass through the joint and allow a corner there.
        for (int i = 0; i < chain.size(); ++i) {
            length += chain[i].distanceTo(chain[std::max(i - 1, 0)]);
            for (int repeat = 0; i % kDegree == 0 && repeat < kDegree; ++repeat)
                knots.append(length);
        }
        knots.append(length);
        return std::make_unique<OdGeNurbCurve3d>(kDegree, knots, chain);
    }

    const OdGeCurve3d& m_curve;
    // Must be declared before `m_steps`, which the constructor builds from it.
    OdGeCurveScan m_scan;
    OdGeBoxTree m_steps;
    double m_distance;
    OdGeVector3d m_normal;
    OdGeExtents3d m_extents;
    std::vector<Chain> m_chains;
};

} // namespace

std::vector<OdGeCurve3dPtr> OdGeCurve3d::offset(double distance, const OdGeVector3d& normal) const
{
    // `isnormal` turns away a normal of zero, infinite or undefined length, which could not be
    // made a unit vector.
    if (!std::isfinite(distance) || !std::isnormal(normal.length()))
        return {};
    return Offsetter(*this, distance, normal).curves();
}
