#include "sdk/geometry/OdGeCurve3d.h"

#include "sdk/geometry/OdGeConic3d.h"
#include "sdk/geometry/OdGeLinearEnt3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"
#include "sdk/geometry/OdGeRounding.h"
#include "sdk/geometry/numerics/OdGeCurveScan.h"
#include "sdk/geometry/numerics/OdGeMeetings.h"

#include <array>

namespace {

/// One of the two curves, with or without its extension.
class Operand {
public:
    Operand(const OdGeCurve3d& curve, bool extend)
        : m_curve(curve), m_line(dynamic_cast<const OdGeLinearEnt3d*>(&curve)),
          m_conic(dynamic_cast<const OdGeConic3d*>(&curve)), m_extended(extend && (m_line || m_conic))
    {
        if (!hasClosedForm() && !m_extended)
            m_scanned.emplace(curve);
    }

    const OdGeCurve3d& curve() const { return m_curve; }
    bool hasClosedForm() const { return m_line || m_curve.type() == OdGe::kCircArc3d; }
    bool holds(double param) const { return m_extended || m_curve.interval().contains(param); }
    bool isExtended() const { return m_extended; }

    /// The parameter nearest a point that the curve comes within `reach` of; none when it stays farther away.
    std::optional<double> paramWithin(const OdGePoint3d& point, double reach) const
    {
        if (m_scanned)
            return m_scanned->scan.closestParamWithin(point, reach, m_scanned->steps);
        const double param = m_curve.closestParamTo(point, m_extended);
        return m_curve.evalPoint(param).distanceTo(point) <= reach ? std::optional(param) : std::nullopt;
    }

    /// The tolerance, or the rounding in the numbers that define the curve if that is more.
    double reach(const OdGeTol& tol) const
    {
        const OdGePoint3d start = m_line ? m_line->pointOnLine() : m_curve.startPoint();
        return OdGe::toleranceAt(tol, start, m_conic ? m_conic->center() : start);
    }

    void appendEnds(std::vector<OdGePoint3d>& points) const
    {
        if (m_extended || (m_conic && m_conic->isClosed()))
            return;
        if (m_curve.interval().isBoundedBelow())
            points.push_back(m_curve.startPoint());
        if (m_curve.interval().isBoundedAbove())
            points.push_back(m_curve.endPoint());
    }

    /// The spline form of a curve that is not straight.
    OdGeNurbCurve3d curvedSpline() const
    {
        return m_extended ? m_curve.subCurve(0, kTwoPi)->toNurbs() : m_curve.toNurbs();
    }

    /// The spline form of as much of the curve as can meet `other`.
    OdGeNurbCurve3d splineNear(const OdGeNurbCurve3d& other) const
    {
        if (!m_line)
            return curvedSpline();
        OdGeDoubleArray params;
        for (const OdGePoint3d& point : other.controlPoints())
            params.append(m_line->closestParamTo(point, true));
        const auto [low, high] = std::ranges::minmax(params);
        const double speed = m_line->lengthBetween(0, 1);
        const double margin =
            speed > 0
                ? other.controlPoints().first().distanceTo(other.controlPointAt(other.numControlPoints() / 2)) / speed
                : 0;
        return m_line->subCurve(low - margin, high + margin)->toNurbs();
    }

    bool isStraight() const { return m_line; }

private:
    /// Two curves may meet at many points, each to be placed on both: a curve without a closed form is scanned once,
    /// and each point asks only the steps of the scan near it.
    struct Scanned {
        explicit Scanned(const OdGeCurve3d& curve) : scan(curve), steps(scan.stepBoxes()) {}
        OdGeCurveScan scan;
        OdGeBoxTree steps;
    };

    const OdGeCurve3d& m_curve;
    const OdGeLinearEnt3d* m_line;
    const OdGeConic3d* m_conic;
    bool m_extended;
    std::optional<Scanned> m_scanned;
};

/// Sifts the points where two curves may meet into those where they do, each once.
class Intersector {
public:
    Intersector(Operand first, Operand second, const OdGeTol& tol)
        : m_first(std::move(first)), m_second(std::move(second)), m_tol(tol),
          m_reach(std::max(m_first.reach(tol), m_second.reach(tol)))
    {}

    std::vector<OdGeIntersection3d> intersections() const
    {
        const OdGe::Meetings meetings = findMeetings();
        // An end that lies on the other curve is a meeting however shallow the angle, and is known exactly.
        std::vector<OdGePoint3d> points;
        m_first.appendEnds(points);
        m_second.appendEnds(points);
        points.insert(points.end(), meetings.points.begin(), meetings.points.end());

        std::vector<OdGeIntersection3d> hits;
        for (const OdGePoint3d& point : points) {
            if (std::ranges::any_of(hits, [&](const auto& hit) { return isSameContact(hit, point); }))
                continue;
            const auto hit = hitAt(point);
            if (hit && !(meetings.mayOverlap && isOnSharedStretch(*hit)))
                hits.push_back(*hit);
        }
        std::ranges::sort(hits, {}, &OdGeIntersection3d::param);
        return hits;
    }

private:
    OdGe::Meetings findMeetings() const
    {
        if (m_first.hasClosedForm() && m_second.hasClosedForm())
            return OdGe::closedFormMeetings(m_first.curve(), m_second.curve(), m_reach, m_tol);
        const OdGeNurbCurve3d curved = (m_first.isStraight() ? m_second : m_first).curvedSpline();
        const OdGeNurbCurve3d other = (m_first.isStraight() ? m_first : m_second).splineNear(curved);
        return OdGe::splineMeetings(curved, other, reachAt(curved.getGeomExtents().maxPoint()) / 2);
    }

    /// Each curve may pass the point at the tolerance.
    double reachAt(const OdGePoint3d& point) const { return 2 * OdGe::toleranceAt(m_reach, point); }

    std::optional<OdGeIntersection3d> hitAt(const OdGePoint3d& point) const
    {
        OdGeIntersection3d hit{point};
        const auto place = [&](const Operand& operand, double& param) {
            const std::optional<double> near = operand.paramWithin(point, reachAt(point));
            param = near.value_or(0);
            return near.has_value();
        };
        if (!point.isFinite() || !place(m_first, hit.param) || !place(m_second, hit.otherParam))
            return std::nullopt;
        return hit;
    }

    double sineAt(const OdGeIntersection3d& hit) const
    {
        return m_first.curve().tangentAt(hit.param).crossProduct(m_second.curve().tangentAt(hit.otherParam)).length();
    }

    /// Curves that meet at a shallow angle stay together for a while, and all of that is one contact.
    bool isSameContact(const OdGeIntersection3d& hit, const OdGePoint3d& point) const
    {
        // Not the middle, where a symmetrical figure has a crossing of its own.
        constexpr double kBetween = 0.382;
        const double distance = hit.point.distanceTo(point);
        const double slack = 2 * reachAt(hit.point);
        return distance <= slack ||
               (distance * sineAt(hit) <= 4 * slack && hitAt(hit.point + (point - hit.point) * kBetween));
    }

    /// How far to either side of a parallel meeting the curves are looked at for running together, measured once
    /// for all the meetings.
    double sharedStride() const
    {
        constexpr double kShareOfShorter = 0.02;
        if (!m_sharedStride) {
            const double shorter = std::min(m_first.curve().length(), m_second.curve().length());
            m_sharedStride = std::isfinite(shorter) ? kShareOfShorter * shorter : 1;
        }
        return *m_sharedStride;
    }

    bool isOnSharedStretch(const OdGeIntersection3d& hit) const
    {
        constexpr double kParallel = 1e-6;
        if (sineAt(hit) > kParallel)
            return false;
        const double stride = sharedStride();
        const double step = stride / m_first.curve().evaluate(hit.param).first.length();
        if (stride <= reachAt(hit.point) || !std::isfinite(step))
            return false;
        return std::ranges::any_of(std::array{-1.0, 1.0}, [&](double side) {
            const std::optional<double> param = strideAway(hit.param, side * step, side * stride);
            return param && m_second.paramWithin(m_first.curve().evalPoint(*param), reachAt(hit.point)).has_value();
        });
    }

    /// A stride along the first curve from a parameter, which `step` gives at the curve's speed there. A closed curve
    /// is followed across its seam, and an extended conic round the whole of its closed form. Where the curve goes
    /// slowly, as round a narrow turn, the step may overshoot, past the end or far along the curve, and the stride is
    /// measured along it; none where an open curve ends within it.
    std::optional<double> strideAway(double param, double step, double stride) const
    {
        // Slower than this share of its mean speed, a curve may speed up within the step.
        constexpr double kSlow = 0.25;
        // An extended line goes on at the one speed it has.
        if (m_first.isExtended() && m_first.isStraight())
            return param + step;
        const OdGeCurve3d& curve = lookedAlong();
        const OdGeInterval range = curve.interval();
        const bool closed = range.isBounded() && curve.isClosed();
        // An extended arc's own parameters may lie anywhere round its closed form.
        if (closed && !range.contains(param))
            param -= range.length() * std::floor((param - range.lowerBound()) / range.length());
        double stepped = param + step;
        if (closed && !range.contains(stepped))
            stepped += stepped > range.upperBound() ? -range.length() : range.length();
        const double meanSpeed = lookedAlongLength() / range.length();
        const bool slow = std::abs(stride / step) < kSlow * meanSpeed;
        if (range.contains(stepped) && !slow)
            return stepped;
        if (const std::optional<double> along = curve.paramAtLength(param, stride))
            return along;
        if (!closed)
            return std::nullopt;
        const double seam = stride > 0 ? range.upperBound() : range.lowerBound();
        const double beyond = std::abs(stride) - std::abs(curve.lengthBetween(param, seam));
        return curve.paramAtLength(stride > 0 ? range.lowerBound() : range.upperBound(), stride > 0 ? beyond : -beyond);
    }

    /// The first curve as far as it goes: an extended conic is the whole of its closed form.
    const OdGeCurve3d& lookedAlong() const
    {
        if (!m_first.isExtended())
            return m_first.curve();
        if (!m_wholeFirst)
            m_wholeFirst = m_first.curve().subCurve(0, kTwoPi);
        return *m_wholeFirst;
    }

    double lookedAlongLength() const
    {
        if (!m_lookedAlongLength)
            m_lookedAlongLength = lookedAlong().length();
        return *m_lookedAlongLength;
    }

    Operand m_first;
    Operand m_second;
    OdGeTol m_tol;
    double m_reach;
    mutable std::optional<double> m_sharedStride;
    mutable OdGeCurve3dPtr m_wholeFirst;
    mutable std::optional<double> m_lookedAlongLength;
};

} // namespace

std::vector<OdGeIntersection3d> OdGeCurve3d::intersectWith(const OdGeCurve3d& other, OdGe::Extend extend,
                                                           const OdGeTol& tol) const
{
    return Intersector({*this, bool(extend & OdGe::kExtendThis)}, {other, bool(extend & OdGe::kExtendOther)}, tol)
        .intersections();
}
