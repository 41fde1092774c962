/*
 * Turns rough parameter pairs into exact meetings, for two splines or for one spline with itself.
 * polished starts a Polisher at each pair and tries for a crossing; where the tangents are nearly
 * parallel it also tries for a tangency, and it drops what ends farther apart than reach.
 * splineMeetings returns the points on the first curve, while selfIntersections also weeds out
 * pairs that are one place on the curve.
 */
#include "sdk/geometry/numerics/OdGeMeetings.h"

#include "sdk/geometry/OdGeRounding.h"
#include "sdk/geometry/numerics/OdGeSplineNumerics.h"

namespace OdGe {
namespace {

constexpr int kMaxSteps = 24;
/// The sine of an angle so small that the curves may touch nearby.
constexpr double kShallow = 0.5;

// The part of the second derivative across the tangent, over the squared speed, is the curvature
// vector. On a circle of radius 2 with derivatives of length 2 it has length 2 / 4 = 0.5.
OdGeVector3d curvatureAt(const OdGeCurvePoint& at)
{
    return at.second.orthoProject(at.first) / at.first.lengthSqrd();
}

/// Newton's method on two curves, from a rough meeting to an exact one.
class Polisher {
public:
    Polisher(const OdGeCurve3d& first, const OdGeCurve3d& second, const ParamPair& start)
        : m_first(first), m_second(second)
    {
        moveTo(start);
    }

    const ParamPair& params() const { return m_params; }
    const OdGePoint3d& point() const { return m_a.point; }
    OdGeVector3d gap() const { return m_b.point - m_a.point; }
    bool isShallow() const { return m_a.first.normal().crossProduct(m_b.first.normal()).length() < kShallow; }

    /// Moves to where the tangents cross, for as long as that brings the curves nearer.
    void findCrossing()
    {
        for (int step = 0; step < kMaxSteps; ++step) {
            const ParamPair before = m_params;
            // The two shares solve a + s * Ta = b + t * Tb. From (0, 0) along (1, 0) and (3, 2)
            // along (0, 1) they are s = 3 and t = -2, which meet at (3, 0). Parallel tangents
            // divide by zero, and moveBy refuses the result.
            const OdGeVector3d between = gap(), across = m_a.first.crossProduct(m_b.first);
            const auto share = [&](const OdGeVector3d& other) {
                return between.crossProduct(other).dotProduct(across) / across.lengthSqrd();
            };
            if (!moveBy(share(m_b.first), share(m_a.first)) || gap().length() >= between.length()) {
                moveTo(before);
                return;
            }
        }
    }

    /// Moves to where the curves are parallel and abreast.
    void findTangency()
    {
        for (int step = 0; step < kMaxSteps; ++step) {
            // Each round first brings the second curve abreast of the first, then slides along
            // both by the distance over which their difference in curvature would cancel their
            // difference in direction. With equal curvatures that distance is not finite and the
            // search ends.
            moveBy(0, -gap().dotProduct(m_b.first) / m_b.first.lengthSqrd());
            const OdGeVector3d parting = m_b.first.normal() * sense() - m_a.first.normal();
            if ((step > 0 && parting.length() <= kRoundingError) ||
                !slide(-parting.dotProduct(bend()) / bend().lengthSqrd()))
                return;
        }
    }

    /// From a tangency at which the curves cut into each other, how far to either side they cross.
    std::optional<double> distanceToCrossings() const
    {
        // Away from a tangency the gap changes by half the bend times the distance squared. A gap
        // of 0.02 against an opposite bend of 1 gives a square of 0.04, so the crossings lie 0.2
        // to either side. Curves that bend apart give a negative square and no crossings.
        const double square = -2 * gap().dotProduct(bend()) / bend().lengthSqrd();
        return square > 0 ? std::optional(std::sqrt(square)) : std::nullopt;
    }

    /// Moves the same distance along both curves.
    bool slide(double distance)
    {
        return moveBy(distance / m_a.first.length(), sense() * distance / m_b.first.length());
    }

private:
    double sense() const { return m_a.first.dotProduct(m_b.first) < 0 ? -1 : 1; }
    OdGeVector3d bend() const { return curvatureAt(m_b) - curvatureAt(m_a); }

    void moveTo(const ParamPair& params)
    {
        // The parameters and the evaluated points change only here, so they agree, and clamping
        // keeps every step on the curves.
        m_params = {m_first.interval().clamp(params.first), m_second.interval().clamp(params.second)};
        m_a = m_first.evaluate(m_params.first);
        m_b = m_second.evaluate(m_params.second);
    }

    bool moveBy(double first, double second)
    {
        if (!std::isfinite(first + second))
            return false;
        moveTo({m_params.first + first, m_params.second + second});
        return true;
    }

    const OdGeCurve3d& m_first;
    const OdGeCurve3d& m_second;
    ParamPair m_params;
    OdGeCurvePoint m_a;
    OdGeCurvePoint m_b;
};

std::vector<ParamPair> polished(const OdGeCurve3d& first, const OdGeCurve3d& second,
                                const std::vector<ParamPair>& rough, double reach)
{
    std::vector<ParamPair> tangencies, crossings;
    // The Polisher comes by value, so the tangency search below still starts from the rough pair
    // and not from the crossing.
    const auto addCrossing = [&](Polisher polisher) {
        polisher.findCrossing();
        if (polisher.gap().length() <= reach)
            crossings.push_back(polisher.params());
    };
    for (const ParamPair& start : rough) {
        Polisher polisher(first, second, start);
        addCrossing(polisher);
        if (!polisher.isShallow())
            continue;
        polisher.findTangency();
        if (polisher.gap().length() <= reach) {
            tangencies.push_back(polisher.params());
        } else if (const auto distance = polisher.distanceToCrossings()) {
            for (double side : {-1, 1}) {
                Polisher beside = polisher;
                beside.slide(side * *distance);
                addCrossing(beside);
            }
        }
    }
    tangencies.insert(tangencies.end(), crossings.begin(), crossings.end());
    return tangencies;
}

} // namespace

Meetings splineMeetings(const OdGeNurbCurve3d& first, const OdGeNurbCurve3d& second, double reach)
{
    Meetings meetings{.mayOverlap = true};
    for (const ParamPair& params : polished(first, second, roughMeetings(first, second), reach))
        meetings.points.push_back(first.evalPoint(params.first));
    return meetings;
}

} // namespace OdGe

std::vector<OdGeIntersection3d> OdGeNurbCurve3d::selfIntersections(const OdGeTol& tol) const
{
    // Two parameters are the same place unless the curve goes somewhere between them, either way round.
    const double total = length();
    const double apart = 1e-6 * total;
    const bool closed = isClosed(tol);
    const double reach = OdGe::toleranceAt(tol, startPoint(), startPoint() + OdGeVector3d(total, 0, 0));

    std::vector<OdGeIntersection3d> hits;
    for (const OdGe::ParamPair& params : OdGe::polished(*this, *this, OdGe::roughSelfMeetings(*this), reach)) {
        const auto [low, high] = std::minmax(params.first, params.second);
        const double loop = lengthBetween(low, high);
        const OdGePoint3d point = evalPoint(low);
        const auto isHere = [&](const OdGeIntersection3d& hit) { return hit.point.distanceTo(point) <= apart; };
        // On a closed curve of length 100, the start and the end are 100 apart one way and 0 the
        // other, which is within the 0.0001 of apart, so they are no hit. As polished puts
        // tangencies first, a crossing found beside one is the duplicate that gets dropped.
        if (loop > apart && (!closed || total - loop > apart) && std::ranges::none_of(hits, isHere))
            hits.push_back({point, low, high});
    }
    std::ranges::sort(hits, {}, &OdGeIntersection3d::param);
    return hits;
}
